// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace blattwart {

// The look of the drive list: its text stands ComboTextInset pixels further in from the left
// edge of its field than the style puts it (one pixel), so that the focus frame that some
// styles (Windows') draw along that edge keeps a pixel clear of the text. Everything else is
// the application's style. Scaled, the text is filled from the font's outlines
// (see drawOutlinedText).
class InsetComboLabelStyle final : public QProxyStyle {
    Q_OBJECT

public:
    InsetComboLabelStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

private:
    // text in the painter's font and pen, aligned in rect, drawn as the outlines of its glyphs.
    static void drawOutlinedText(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                                 const QString &text);
};

// The look of the file list: its selected drawing shows in the selection colour whether or not
// the list has the focus, so that the drawing that a click in the mismatch list selects stays
// plain to see (Windows' style shows a selection out of focus in a faint grey, whatever the
// palette says).
class ActiveSelectionStyle final : public QProxyStyle {
    Q_OBJECT

public:
    ActiveSelectionStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace blattwart
