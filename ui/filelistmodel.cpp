// SPDX-License-Identifier: MIT
#include "filelistmodel.h"

#include "rowtext.h"

#include <engine/filenames.h>

namespace blattwart {

FileListModel::FileListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void FileListModel::setNames(DrawingNames names)
{
    beginResetModel();
    m_names = std::move(names);
    endResetModel();
}

QModelIndex FileListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_names.size())
        return {};
    return createIndex(row, column);
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    // The entry keeps the name's bytes; the row shows it as a person reads it, on one line.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return oneLineText(shownName(m_names.at(index.row())));
    return {};
}

} // namespace blattwart
