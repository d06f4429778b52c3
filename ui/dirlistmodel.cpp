// SPDX-License-Identifier: MIT
#include "dirlistmodel.h"

#include "rowtext.h"

#include <engine/filenames.h>
#include <handlers/drives.h>

#include <QDir>
#include <QFileInfo>

namespace blattwart {

namespace {

// The top of the chain: the drive's root "C:\", the share "\\server\share" or "/"; empty for a
// path without one.
QString folderRoot(const QString &folder, PathStyle style)
{
    const QChar sep = separator(style);
    if (style == PathStyle::Posix)
        return folder.startsWith(sep) ? QString(sep) : QString();
    const QString share = shareRoot(folder, style);
    if (!share.isEmpty())
        return share;
    if (folder.size() >= 3 && folder.at(1) == QLatin1Char(':') && folder.at(2) == sep)
        return folder.left(3);
    return {};
}

} // namespace

QString normalisedFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QString path = QDir::fromNativeSeparators(folder);
#ifdef Q_OS_WIN
    if (path.startsWith(QLatin1String("//"))) {
        // A network folder lies below a share: "\\", "\\server" and what ".." leads above the
        // share name no folder.
        path = QDir::toNativeSeparators(QDir::cleanPath(path));
        return shareRoot(path, PathStyle::Windows).isEmpty() ? QString() : path;
    }
    if (path.startsWith(QLatin1Char('/'))) {
        // "\Zeichnungen" lies on the drive or share of the current folder, "\" is its root.
        const QString current = QDir::toNativeSeparators(currentFolder());
        const QString share = shareRoot(current, PathStyle::Windows);
        path = QDir::fromNativeSeparators(share.isEmpty() ? current.left(2) : share) + path;
    }
#endif
    path = QDir::cleanPath(path);
#ifdef Q_OS_WIN
    if (path.size() == 2 && path.at(1) == QLatin1Char(':'))
        path += QLatin1Char('/'); // "C:" is the drive's current folder; the list means its root
#endif
    // The current folder by its bytes: QDir::current() loses those that are no valid UTF-8.
    if (QDir::isRelativePath(path))
        path = QDir::cleanPath(QDir::fromNativeSeparators(currentFolder()) + QLatin1Char('/') + path);
    return QDir::toNativeSeparators(path);
}

QStringList folderChain(const QString &folder, PathStyle style)
{
    const QString root = folderRoot(folder, style);
    if (root.isEmpty())
        return folder.isEmpty() ? QStringList() : QStringList{folder};
    const QChar sep = separator(style);
    QStringList chain{root};
    QString path = root;
    for (const QString &step : folder.sliced(root.size()).split(sep, Qt::SkipEmptyParts)) {
        if (!path.endsWith(sep))
            path += sep;
        path += step;
        chain.append(path);
    }
    return chain;
}

DirListModel::DirListModel(QIcon openIcon, QIcon closedIcon, QObject *parent)
    : QAbstractListModel(parent)
    , m_openIcon(std::move(openIcon))
    , m_closedIcon(std::move(closedIcon))
{
}

void DirListModel::setFolder(const QString &folder, const QStringList &subfolders)
{
    beginResetModel();
    m_rows.clear();
    const QStringList chain = folderChain(folder);
    for (const QString &path : chain) {
        const int depth = int(m_rows.size());
        const QString name = depth == 0 ? path : QFileInfo(QDir::fromNativeSeparators(path)).fileName();
        m_rows.append({name, path, depth, true});
    }
    m_openRow = int(m_rows.size()) - 1;
    const QDir open(QDir::fromNativeSeparators(folder));
    for (const QString &name : subfolders)
        m_rows.append({name, QDir::toNativeSeparators(open.filePath(name)), m_openRow + 1, false});
    endResetModel();
}

int DirListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DirListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    // Names and paths keep their bytes; the row shows them as a person reads them, on one line.
    case Qt::DisplayRole:
        return oneLineText(shownName(row.name));
    case Qt::ToolTipRole:
        return oneLineText(shownName(row.path));
    case PathRole:
        return row.path;
    case Qt::DecorationRole:
        return row.onChain ? m_openIcon : m_closedIcon;
    case DepthRole:
        return row.depth;
    default:
        return {};
    }
}

} // namespace blattwart
