#pragma once

#include <QLabel>

namespace blattwart {

// lblStatus: a label with a thin single-line border whose one line is read out by screen
// readers when it changes. To them it is a status bar named by its text: a new text is a new
// name, of which QLabel::setText tells them (once, and only when the text really changes).
class StatusLine final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    explicit StatusLine(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace blattwart
