#include "dirlistmodel.h"

#include <engine/filenames.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace blattwart {

QString normalisedFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
#ifdef Q_OS_WIN
    if (path.size() == 2 && path.at(1) == QLatin1Char(':'))
        path += QLatin1Char('/'); // "C:" is the drive's current folder; the list means its root
#endif
    // The current folder by its bytes: QDir::current() loses those that are no valid UTF-8.
    if (QDir::isRelativePath(path))
        path = QDir::cleanPath(QDir::fromNativeSeparators(currentFolder()) + QLatin1Char('/') + path);
    return QDir::toNativeSeparators(path);
}

QStringList folderChain(const QString &folder)
{
    QStringList chain;
    QString path = QDir::fromNativeSeparators(folder);
    while (!path.isEmpty()) {
        chain.append(QDir::toNativeSeparators(path));
        const QString parent = QFileInfo(path).path();
        if (parent == path || parent == QLatin1String("."))
            break;
        path = parent;
    }
    std::reverse(chain.begin(), chain.end());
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
    // Names and paths keep their bytes; the row shows them as a person reads them.
    case Qt::DisplayRole:
        return shownName(row.name);
    case Qt::ToolTipRole:
        return shownName(row.path);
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
