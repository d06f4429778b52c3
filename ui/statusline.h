#pragma once

#include <QLabel>

namespace blattwart {

// lblStatus: a label with a thin single-line border whose one line is read out by screen
// readers when it changes. To them it is a status bar named by its text.
class StatusLine final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusLine)

public:
    explicit StatusLine(QWidget *parent = nullptr);

    // Shows text and tells screen readers of the new name, so that they read it out.
    void setStatusText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace blattwart
