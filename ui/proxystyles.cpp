// SPDX-License-Identifier: MIT
#include "proxystyles.h"

#include "platformquirks.h"
#include "textplaces.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace blattwart {

InsetComboLabelStyle::InsetComboLabelStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void InsetComboLabelStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (element != CE_ComboBoxLabel || !combo || combo->editable || !combo->currentIcon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // As the common style draws the label, in the pen that drawing the box has left set (the
    // selection's text colour while the list has the focus), but further in.
    const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
    painter->save();
    painter->setClipRect(field);
    if (!combo->currentText.isEmpty()) {
        const QRect text = field.adjusted(1 + ComboTextInset, 0, -1, 0);
        const Qt::Alignment alignment = visualAlignment(combo->direction, combo->textAlignment);
        const bool outlined = scaledTextLosesGlyphs() && painter->device()->devicePixelRatioF() != 1.0;
        if (!outlined) {
            drawItemText(painter, text, alignment, combo->palette, combo->state & State_Enabled,
                         combo->currentText);
        } else {
            drawOutlinedText(painter, text, alignment, combo->currentText);
        }
    }
    painter->restore();
}

void InsetComboLabelStyle::drawOutlinedText(QPainter *painter, const QRect &rect, Qt::Alignment alignment,
                                            const QString &text)
{
    // Scaled, Windows' text drawing (DirectWrite, which Qt takes at any scale but 100 %) leaves
    // out narrow glyphs at some places of the line or draws them into their neighbour: the
    // colon of "c:" was missing at 125 and 150 % and ran into the "c" at 200 %. The font's own
    // outlines (from GDI, which a fully hinted font takes), filled at the device's pixels, show
    // every glyph where the font's advances put it.
    QFont font = painter->font();
    font.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(rect, int(alignment), text);
    QPainterPath outline;
    outline.addText(QPointF(box.left(), box.top() + metrics.ascent()), font, text);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline, painter->pen().brush());
}

ActiveSelectionStyle::ActiveSelectionStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void ActiveSelectionStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (element != CE_ItemViewItem || !item || !(item->state & State_Selected)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A list out of focus draws its items as inactive; a selected one is drawn as active.
    QStyleOptionViewItem active = *item;
    active.state |= State_Active;
    QProxyStyle::drawControl(element, &active, painter, widget);
}

} // namespace blattwart
