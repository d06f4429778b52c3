// SPDX-License-Identifier: MIT
#include "listrows.h"

#include "proxystyles.h"
#include "textplaces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace blattwart {

namespace {

// The tallest a German name's line gets: the dots above capitals and the descenders.
const QString TallestRowText = QStringLiteral("ÄÖÜgjpqy");

// Where the baseline of every row's text lies from the row's top: the ink of the tallest text
// in the middle of the row.
int baselineInRow(const QAbstractItemView &list, int rowHeight)
{
    const QRect ink = inkOnBaseline(list, TallestRowText);
    if (ink.isEmpty())
        return (rowHeight - list.fontMetrics().height()) / 2 + list.fontMetrics().ascent();
    return (rowHeight - ink.height()) / 2 - ink.top();
}

} // namespace

void ListRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *list = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!list) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle *style = list->style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, list);
    const QString text = item.text;
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, list);
    if (text.isEmpty())
        return;

    // As the style lays out a row's text: a margin each side, cut in the view's way.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect line = textRect.adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font, painter->device());
    const QString shown = metrics.elidedText(text, item.textElideMode, line.width());
    // The file list shows its selection as active out of focus too (see ActiveSelectionStyle).
    const bool selected = item.state & QStyle::State_Selected;
    QPalette::ColorGroup group = QPalette::Disabled;
    if (item.state & QStyle::State_Enabled) {
        const bool active = (item.state & QStyle::State_Active)
            || (selected && qobject_cast<const ActiveSelectionStyle *>(style));
        group = active ? QPalette::Active : QPalette::Inactive;
    }
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(item.rect, Qt::IntersectClip);
    painter->drawText(QPoint(line.left(), item.rect.top() + baselineInRow(*list, item.rect.height())), shown);
    painter->restore();
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (const auto *list = qobject_cast<const QAbstractItemView *>(option.widget))
        return {0, listRowHeight(*list)};
    return {0, QStyledItemDelegate::sizeHint(option, index).height()};
}

int listRowHeight(const QAbstractItemView &list)
{
    // The row that the style makes for a line of text (and an icon).
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = TallestRowText;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
    if (list.iconSize().isValid()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list.iconSize();
    }
    const int styleHeight = list.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list).height();

    // The line's ink with a pixel clear of the row's top and bottom edges.
    const QFontMetrics metrics = list.fontMetrics();
    const QRect ink = inkOnBaseline(list, TallestRowText);
    return std::max({styleHeight, metrics.height(), ink.isEmpty() ? 0 : ink.height() + 2, 1});
}

int wholeRowsHeight(const QAbstractItemView &list, int height)
{
    const int frame = 2 * list.frameWidth();
    const int row = listRowHeight(list);
    return std::max(1, (height - frame) / row) * row + frame;
}

} // namespace blattwart
