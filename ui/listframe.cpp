#include "listframe.h"

#include <QAbstractScrollArea>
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

} // namespace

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
