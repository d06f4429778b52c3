// SPDX-License-Identifier: MIT
#include "userclicklist.h"

#include "listframe.h"
#include "listrows.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace blattwart {


UserClickList::UserClickList(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows of one height, as a list box has them, whatever font a sign of a row falls back to
    // (the sign of a control character comes from a symbol font, taller than the list's).
    setUniformItemSizes(true);
    setItemDelegate(new ListRowDelegate(this));
    setUpListFrame(*this);
}

bool UserClickList::event(QEvent *event)
{
    const bool handled = QListView::event(event);
    if (event->type() == QEvent::Paint)
        paintListFrame(*this);
    return handled;
}

int UserClickList::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void UserClickList::selectRow(int row)
{
    if (!model())
        return;
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
}

void UserClickList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // The press selected the entry under the mouse; the release completes the click.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit userClicked();
}

void UserClickList::keyPressEvent(QKeyEvent *event)
{
    const QPersistentModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex().isValid() && currentIndex() != before)
        emit userClicked();
}

QItemSelectionModel::SelectionFlags UserClickList::selectionCommand(const QModelIndex &index,
                                                                    const QEvent *event) const
{
    // Ctrl+click, clicks on empty space and other buttons than the left one leave the selection
    // as it is: the user selects only by what raises a click.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    if (const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
        mouse && mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton))
        return QItemSelectionModel::NoUpdate;
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

} // namespace blattwart
