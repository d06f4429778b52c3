// SPDX-License-Identifier: MIT
#include "textplaces.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace blattwart {

namespace {

// box, a line box of the font, grown by the ink of text that reaches beyond the font's ascent
// or descent: the dots of "Ü" in some fonts.
QRect withInk(const QFontMetrics &metrics, const QRect &ink, QRect box)
{
    if (ink.isEmpty())
        return box;
    box.setTop(box.top() - std::max(0, -ink.top() - metrics.ascent()));
    box.setBottom(box.bottom() + std::max(0, ink.bottom() + 1 - metrics.descent()));
    return box;
}

// The ink of one line of text whose line box (ascent and descent, as the metrics give them)
// stands at lineTop, left-aligned at x.
QRect inkOfLine(const QWidget &widget, const QString &text, int x, int lineTop)
{
    const QRect ink = inkOnBaseline(widget, text);
    return ink.isEmpty() ? QRect() : ink.translated(x, lineTop + widget.fontMetrics().ascent());
}

// A frame of width pixels around size, and a pixel clear of it inside.
QRect clearOfFrame(QSize size, int width)
{
    const int inset = std::max(0, width) + 1;
    return QRect(QPoint(0, 0), size).adjusted(inset, inset, -inset, -inset);
}

struct MeasuredText {
    QRect ink;
    int advance = 0;
};

MeasuredText measured(const QWidget &widget, const QString &text)
{
    // Measured once per font, scale and text: the layout asks for the same texts at every
    // step, a few hundred times at the start. The fonts are told apart by comparing them,
    // which costs nothing for the widgets sharing one, rather than by their key, a long text
    // to build for every question.
    struct MeasuredInFont {
        QFont font;
        qreal ratio;
        int dpi;
        QHash<QString, MeasuredText> texts;
    };
    static std::vector<MeasuredInFont> known;
    const qreal ratio = widget.devicePixelRatioF();
    const int dpi = widget.logicalDpiY();
    const QFont font = widget.font();
    auto inFont = std::find_if(known.begin(), known.end(), [&](const MeasuredInFont &m) {
        return m.ratio == ratio && m.dpi == dpi && m.font == font;
    });
    if (inFont == known.end())
        inFont = known.insert(known.end(), {font, ratio, dpi, {}});
    if (const auto found = inFont->texts.constFind(text); found != inFont->texts.cend())
        return *found;

    const QFontMetrics metrics = widget.fontMetrics();
    const int pad = metrics.height();
    const int advance = metrics.horizontalAdvance(text);
    const QSize size(advance + 2 * pad, 3 * metrics.height());
    QImage image(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    const QPoint origin(pad, pad + metrics.ascent());
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    // The size asked once: QImage's accessors are calls into Qt, too slow for every pixel of
    // every text the layout measures at the start.
    const int width = image.width();
    const int height = image.height();
    int left = width, top = height, right = -1, bottom = -1;
    const auto isInk = [](QRgb pixel) { return qGray(pixel) < 224; }; // not the faintest edge of its smoothing
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < width && !isInk(line[first]))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (!isInk(line[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    QRect ink;
    if (right >= 0) {
        // Device pixels to the widget's, outward: any pixel the ink touches counts.
        ink = QRect(QPoint(int(std::floor(left / ratio)), int(std::floor(top / ratio))),
                    QPoint(int(std::ceil((right + 1) / ratio)) - 1, int(std::ceil((bottom + 1) / ratio)) - 1))
                  .translated(-origin);
    }
    const MeasuredText result{ink, advance};
    inFont->texts.insert(text, result);
    return result;
}

} // namespace

QRect inkOnBaseline(const QWidget &widget, const QString &text)
{
    return measured(widget, text).ink;
}

int textAdvance(const QWidget &widget, const QString &text)
{
    return measured(widget, text).advance;
}

TextPlace labelTextPlace(const QLabel &label, QSize size, const QString &text)
{
    // The label's frame and contents margins, then its indent as QLabel applies it: a framed
    // label without an indent of its own is indented by half an "x" on its aligned sides.
    const QMargins contentsMargins = label.contentsMargins();
    QRect contents = QRect(QPoint(0, 0), size).marginsRemoved(contentsMargins);
    contents.adjust(label.margin(), label.margin(), -label.margin(), -label.margin());
    QRect area = contents;
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label.margin();
    if (indent > 0) {
        const Qt::Alignment align = label.alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    int flags = int(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    const QFontMetrics metrics = label.fontMetrics();
    const QRect box = metrics.boundingRect(area, flags, text);
    // The ink from the first line's baseline to the last one's, as high as a line's.
    const QRect lineInk = inkOnBaseline(label, text);
    QRect ink;
    if (!lineInk.isEmpty())
        ink = QRect(QPoint(box.left(), box.top() + metrics.ascent() + lineInk.top()),
                    QPoint(box.right(), box.bottom() + 1 - metrics.descent() + lineInk.bottom()));
    const QRect clear = label.frameWidth() > 0 ? clearOfFrame(size, label.frameWidth())
                                               : QRect(QPoint(0, 0), size);
    return {contents, withInk(metrics, lineInk, box), clear, ink};
}

TextPlace buttonTextPlace(const QPushButton &button, QSize size)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = QRect(QPoint(0, 0), size);
    option.text = button.text();
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QRect box = button.fontMetrics().boundingRect(contents, Qt::AlignCenter | Qt::TextShowMnemonic,
                                                        option.text);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return {contents, withInk(button.fontMetrics(), inkOnBaseline(button, option.text), box),
            clearOfFrame(size, frame), inkOfLine(button, option.text, box.x(), box.y())};
}

TextPlace lineEditTextPlace(const QLineEdit &edit, QSize size, const QString &text)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(QPoint(0, 0), size);
    option.lineWidth = edit.hasFrame()
        ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    // A line of the font's height, centred as the line edit centres it; 2 pixels each side.
    const QFontMetrics metrics = edit.fontMetrics();
    const int height = std::max(metrics.height(), metrics.boundingRect(text).height());
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    const int width = std::min(textAdvance(edit, text), contents.width() - 4);
    const QRect box(contents.x() + 2, top, std::max(width, 0), height);
    // A text wider than the box is cut at its right edge.
    QRect ink = inkOfLine(edit, text, box.x(), top);
    if (!ink.isEmpty())
        ink.setRight(std::min(ink.right(), box.right()));
    // The line edit cuts its text at the contents, and sets the baseline by its text layout's
    // ascent, which may lie a fraction of a pixel above the font's rounded one: the ink keeps a
    // pixel inside the contents above and below, and a pixel clear of the frame.
    const QRect clear = clearOfFrame(size, option.lineWidth) & contents.adjusted(0, 1, 0, -1);
    return {contents, withInk(metrics, inkOnBaseline(edit, text), box), clear, ink};
}

TextPlace comboTextPlace(const QComboBox &combo, QSize size, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = QRect(QPoint(0, 0), size);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = text;
    option.subControls = QStyle::SC_All;
    const QRect contents = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, &combo);
    // Only the height counts: a drive value wider than the box is cut at its end. The text
    // stands in from the field's left edge (see DriveList).
    QRect box = combo.fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, text);
    box.setLeft(contents.left());
    box.setRight(std::min(box.right(), contents.right()));
    QRect ink = inkOfLine(combo, text, contents.left() + 1 + ComboTextInset, box.y());
    if (!ink.isEmpty()) {
        ink.setLeft(std::max(ink.left(), contents.left()));
        ink.setRight(std::min(ink.right(), contents.right()));
    }
    const int frame = combo.style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, &option, &combo);
    return {contents, withInk(combo.fontMetrics(), inkOnBaseline(combo, text), box), clearOfFrame(size, frame), ink};
}

} // namespace blattwart
