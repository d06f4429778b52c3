#include "statusline.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace blattwart {

namespace {

const char StatusLineProperty[] = "blattwartStatusLine";

class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QLabel *label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// Keyed by a property rather than the class: a screen reader may ask for the label's interface
// while it is being made, before it is a StatusLine.
QAccessibleInterface *statusLineFactory(const QString &, QObject *object)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (label && label->property(StatusLineProperty).toBool())
        return new StatusLineAccessible(label);
    return nullptr;
}

} // namespace

StatusLine::StatusLine(QWidget *parent)
    : QLabel(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(statusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setProperty(StatusLineProperty, true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void StatusLine::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // The border once more as whole-pixel fills: the drawn one-pixel line of the frame can fall
    // between the device pixels at a fractional scale and vanish.
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::WindowText);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

} // namespace blattwart
