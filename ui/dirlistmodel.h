// SPDX-License-Identifier: MIT
#pragma once

#include <engine/pathstyle.h>

#include <QAbstractListModel>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

namespace blattwart {

// The directory list's rows in the classic look: the chain of folders from the root down to the
// open folder, each one step deeper, then the open folder's subfolders one step below it.
class DirListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirListModel)

public:
    enum Role { PathRole = Qt::UserRole + 1, DepthRole };

    struct Row {
        QString name;  // what the row shows: the root's path, else the folder's own name
        QString path;  // the folder's full path, in the directory list's form
        int depth = 0; // indent steps
        bool onChain = false; // the open folder or one above it: shown as an open folder
    };

    DirListModel(QIcon openIcon, QIcon closedIcon, QObject *parent = nullptr);

    // Shows folder (a normalised full path) and the given subfolder names, in their order.
    void setFolder(const QString &folder, const QStringList &subfolders);
    int openRow() const { return m_openRow; } // the open folder's row
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QIcon m_openIcon;
    QIcon m_closedIcon;
    QList<Row> m_rows;
    int m_openRow = -1;
};

// The chain of folders from the root down to folder, root first, each as a full path in the
// directory list's form. The root of a folder on a network share is the share,
// "\\server\share". Text only: the file system is not asked.
QStringList folderChain(const QString &folder, PathStyle style = NativePathStyle);

// folder in the directory list's form: native separators, absolute, no "." or "..", and a
// closing separator only on a drive's root ("C:\") and on "/" (a share's root has none:
// "\\server\share"). On Windows "\Zeichnungen" and "\" lie on the current folder's drive or
// share. Empty stays empty, and so does a text that names no folder ("\\server" alone).
QString normalisedFolder(const QString &folder);
// The same by the rules of style, with current giving the current folder in that style's form;
// it is asked only for a folder that lies on it. Text only: the file system is not asked.
QString normalisedFolder(const QString &folder, PathStyle style, const std::function<QString()> &current);

// Whether two folders in the directory list's form are one: Windows names them without regard to
// letter case.
bool sameFolder(const QString &a, const QString &b, PathStyle style = NativePathStyle);

} // namespace blattwart
