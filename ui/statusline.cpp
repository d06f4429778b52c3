// SPDX-License-Identifier: MIT
#include "statusline.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

void StatusLine::setTypicalTexts(const QStringList &texts)
{
    m_typical = texts;
    update();
}

QRect StatusLine::typicalInk() const
{
    // Over every text the line shows; the font's line box for a line without ink.
    QRect all;
    for (const QString &typical : m_typical.isEmpty() ? QStringList{text()} : m_typical)
        all |= inkOnBaseline(*this, typical);
    if (all.isEmpty())
        all = QRect(0, -fontMetrics().ascent(), 1, fontMetrics().height());
    return all;
}

int StatusLine::neededHeight() const
{
    // The borders and a pixel clear inside each; at a fractional scale a row more on each side,
    // as the ink on the screen may fall a device pixel off the ink measured (the baseline lies
    // between device pixels), and a border of one pixel covers two rows of device pixels.
    const qreal ratio = devicePixelRatioF();
    return typicalInk().height() + 4 + (ratio == std::floor(ratio) ? 0 : 2);
}

QRect StatusLine::lineArea(QSize size) const
{
    // Inside the border, indented from it by half an "x" as a framed label is.
    const QFontMetrics metrics = fontMetrics();
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    const int indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    // The ink centred in the rows inside the border, the spare row (if any) below.
    const QRect ink = typicalInk();
    const int baseline = inside.top() + (inside.height() - ink.height()) / 2 - ink.top();
    return {inside.left() + indent, baseline - metrics.ascent(), inside.width() - 2 * indent, metrics.height()};
}

TextPlace StatusLine::textPlace(QSize size, const QString &text) const
{
    const QRect line = lineArea(size);
    const QRect inside = QRect(QPoint(0, 0), size).adjusted(1, 1, -1, -1);
    const QRect clear = inside.adjusted(1, 1, -1, -1);
    // Across, the text must fit its one line; up and down its ink must keep clear of the border.
    const QRect contents(line.left(), clear.top(), line.width(), clear.height());
    const QRect box(line.left(), clear.top(), textAdvance(*this, text), clear.height());
    QRect ink = inkOnBaseline(*this, text);
    if (!ink.isEmpty())
        ink.translate(line.left(), line.top() + fontMetrics().ascent());
    return {contents, box, clear, ink};
}

void StatusLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const QRect line = lineArea(size());
    painter.save();
    painter.setClipRect(r.adjusted(1, 1, -1, -1));
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    // Its first line, wrapped at a space, on the whole pixel's baseline where its ink was
    // measured: laid out in a rectangle, the line would stand on the font's fractional ascent,
    // a device pixel off at a font shrunk to fit the screen.
    QTextLayout layout(text(), font(), this);
    QTextOption wrapping(Qt::AlignLeft);
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid())
        first.setLineWidth(line.width());
    layout.endLayout();
    const QString shown = first.isValid() ? text().mid(first.textStart(), first.textLength()) : text();
    painter.drawText(QPoint(line.left(), line.top() + fontMetrics().ascent()), shown);
    painter.restore();
    // The border as whole-pixel fills: a drawn one-pixel line can fall between the device
    // pixels at a fractional scale and vanish.
    const QColor colour = palette().color(QPalette::WindowText);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

} // namespace blattwart
