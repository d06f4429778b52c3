#include "textplaces.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace blattwart {

namespace {

// box, a line box of the font, grown by the ink of text that reaches beyond the font's ascent
// or descent: the dots of "Ü" in some fonts.
QRect withInk(const QFontMetrics &metrics, const QString &text, QRect box)
{
    const QRect ink = metrics.tightBoundingRect(text);
    box.setTop(box.top() - std::max(0, -ink.top() - metrics.ascent()));
    box.setBottom(box.bottom() + std::max(0, ink.bottom() + 1 - metrics.descent()));
    return box;
}

} // namespace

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
    return {contents, withInk(label.fontMetrics(), text, label.fontMetrics().boundingRect(area, flags, text))};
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
    return {contents, withInk(button.fontMetrics(), option.text, box)};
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
    const int width = std::min(metrics.horizontalAdvance(text), contents.width() - 4);
    return {contents, withInk(metrics, text, QRect(contents.x() + 2, top, std::max(width, 0), height))};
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
    // Only the height counts: a drive value wider than the box is cut at its end.
    QRect box = combo.fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, text);
    box.setLeft(contents.left());
    box.setRight(std::min(box.right(), contents.right()));
    return {contents, withInk(combo.fontMetrics(), text, box)};
}

} // namespace blattwart
