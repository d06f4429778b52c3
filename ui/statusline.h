// SPDX-License-Identifier: MIT
#pragma once

#include "textplaces.h"

#include <QLabel>
#include <QStringList>

namespace blattwart {

// lblStatus: a label with a thin single-line border whose one line is read out by screen
// readers when it changes. To them it is a status bar named by its text: a new text is a new
// name, of which QLabel::setText tells them (once, and only when the text really changes).
//
// It draws its one line itself, on a baseline that stays where it is for every text it shows:
// the ink of those texts, measured on the pixels of the font at the screen's scale, lies
// centred between the top and bottom borders, so that descenders keep clear of the bottom one
// wherever the font's line box would let them touch it.
class StatusLine final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    explicit StatusLine(QWidget *parent = nullptr);

    // The texts the line shows; the baseline is set for their ink. Any other text shows on the
    // same baseline.
    void setTypicalTexts(const QStringList &texts);

    // Where text shows in a status line of the given size: its one line (wider than the line
    // it wraps at a space and the rest is cut off) and its ink.
    TextPlace textPlace(QSize size, const QString &text) const;
    // The height at which the ink of the typical texts keeps a pixel clear of both borders.
    int neededHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect lineArea(QSize size) const; // the line box of the text, left edge and baseline set
    QRect typicalInk() const;         // the ink of the typical texts about the baseline
    QStringList m_typical;
};

} // namespace blattwart
