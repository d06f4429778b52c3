// SPDX-License-Identifier: MIT
#pragma once

#include <engine/folderlisting.h>

#include <QAbstractListModel>

namespace blattwart {

// The file list's entries: bare file names, one row each, replaced as a whole. The names are
// kept as the folder's listing gives them and become text only when a row is shown or asked for,
// so that a folder of a million drawings fills the list at about the pace of reading it.
class FileListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListModel)

public:
    explicit FileListModel(QObject *parent = nullptr);

    void setNames(DrawingNames names);
    const DrawingNames &names() const { return m_names; }

    // Without asking rowCount and columnCount: the view asks for each row's index when it lays
    // the rows out.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    DrawingNames m_names;
};

} // namespace blattwart
