// SPDX-License-Identifier: MIT
#include "proxystyles.h"

#include "textplaces.h"

#include <QApplication>
#include <QPainter>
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
        drawItemText(painter, field.adjusted(1 + ComboTextInset, 0, -1, 0),
                     visualAlignment(combo->direction, combo->textAlignment), combo->palette,
                     combo->state & State_Enabled, combo->currentText);
    }
    painter->restore();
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
