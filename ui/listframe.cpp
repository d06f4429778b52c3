// SPDX-License-Identifier: MIT
#include "listframe.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>
#include <QPainter>

namespace blattwart {

namespace {

constexpr int FrameWidth = 2;

// A ring one pixel wide just inside rect.
void fillRing(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// Lets the control paint itself, then paints its frame: a filter, as the controls are plain Qt
// widgets. It calls the control's event() itself, which no filter sees again.
class PixelFrame final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control || event->type() != QEvent::Paint)
            return false;
        static_cast<QObject *>(control)->event(event); // public as a QObject
        QPainter painter(control);
        const QPalette &palette = control->palette();
        fillRing(painter, control->rect(),
                 control->hasFocus() ? palette.color(QPalette::Active, QPalette::Highlight)
                                     : palette.color(QPalette::Window).darker(150));
        return true;
    }
};

} // namespace

void setUpPixelFrame(QWidget &control)
{
    control.installEventFilter(new PixelFrame(&control));
}

void setUpListFrame(QAbstractScrollArea &list)
{
    list.setFrameStyle(QFrame::Panel | QFrame::Plain);
    list.setLineWidth(FrameWidth);
}

void paintListFrame(QAbstractScrollArea &list)
{
    QPainter painter(&list);
    const QPalette &palette = list.palette();
    const QRect outer = list.rect();
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    if (list.hasFocus()) {
        const QColor ring = palette.color(QPalette::Active, QPalette::Highlight);
        fillRing(painter, outer, ring);
        fillRing(painter, inner, ring);
    } else {
        fillRing(painter, outer, palette.color(QPalette::Window).darker(150));
        fillRing(painter, inner, palette.color(QPalette::Base));
    }
}

} // namespace blattwart
