// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace blattwart {

// The rows of the window's lists, as a classic list box has them: all of one height, as high
// as the style makes a row and at least as high as a line's ink with a pixel clear of the row
// above and below it; the text stands in the row so that its ink lies in the middle. Where the
// font draws ink above its ascent (the dots of "Ä" in DejaVu Sans, in Tahoma at 125 %), a line
// placed by the font's metrics alone loses it at the list's top edge in the first row. The style
// draws the row's background, selection and icon; the text is drawn here, on a whole pixel's
// baseline, where its ink was measured. Each row is as wide as the list, whatever its text: a
// long name is cut off in the middle with "…" (its tooltip gives it in full) instead of
// widening the rows behind a horizontal scroll bar.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The height of every row of list, in list's font and at its scale; a list with an icon size
// set has an icon in every row.
int listRowHeight(const QAbstractItemView &list);

// The height of list that holds whole rows within height (at least one), the frame included:
// the space below the last whole row is left to the window.
int wholeRowsHeight(const QAbstractItemView &list, int height);

} // namespace blattwart
