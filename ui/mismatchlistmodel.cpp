// SPDX-License-Identifier: MIT
#include "mismatchlistmodel.h"

#include "rowtext.h"

#include <QFont>

namespace blattwart {

// Keeps the rows of a Qt list view in m_entries, which only clear and append change, each between
// the begin and end calls that keep attached views in step. data works out each role's value from
// the entry when asked, with mismatchToolTip building the tooltip.
MismatchListModel::MismatchListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MismatchListModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

void MismatchListModel::append(Entry entry)
{
    // The size before the append is the new row's number: with 3 entries, row 3 is announced as
    // both first and last.
    const int row = int(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.append(std::move(entry));
    endInsertRows();
}

int MismatchListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant MismatchListModel::data(const QModelIndex &index, int role) const
{
    // Also catches an index kept from before a clear, whose row is now past the end.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return oneLineText(entry.name);
    case Qt::ToolTipRole:
        return mismatchToolTip(entry);
    case Qt::AccessibleDescriptionRole:
        return entry.notRead ? QVariant(entry.reason) : QVariant();
    case Qt::FontRole:
        if (entry.notRead) {
            // Only italic is set, so the delegate resolves family and size from the list's own
            // font.
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QString mismatchToolTip(const MismatchListModel::Entry &entry)
{
    // One line for each part, whatever the names hold.
    if (entry.notRead)
        return oneLineText(entry.name) + QStringLiteral("\nGrund: ") + entry.reason;
    return oneLineText(entry.name) + QStringLiteral("\nZeichnung: ") + oneLineText(entry.drawingFile)
        + QStringLiteral("\nModellname: ") + oneLineText(entry.modelName);
}

} // namespace blattwart
