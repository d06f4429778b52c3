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

// Takes out "." and empty steps, and each ".." with the step before it; a ".." with none
// before it stays (above "/" too), as QDir::cleanPath does. Separators are "/", and path holds
// no drive or share in front: the same on every platform.
QString cleanedSteps(const QString &path)
{
    const bool rooted = path.startsWith(QLatin1Char('/'));
    QStringList steps;
    for (const QString &step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..") && !steps.isEmpty() && steps.last() != QLatin1String(".."))
            steps.removeLast();
        else
            steps.append(step);
    }
    const QString joined = steps.join(QLatin1Char('/'));
    if (rooted)
        return QLatin1Char('/') + joined;
    return joined.isEmpty() ? QStringLiteral(".") : joined;
}

// A Windows path with "/" for "\", cleaned below its root: the share's "//server" stays, and so
// does a drive "C:" in front.
QString cleanedWindowsPath(const QString &path)
{
    if (path.startsWith(QLatin1String("//"))) {
        QString rest = path.sliced(2);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return QLatin1String("//") + (rest.isEmpty() ? QString() : cleanedSteps(rest));
    }
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':')) {
        const QString rest = path.size() == 2 ? QString() : cleanedSteps(path.sliced(2));
        return path.left(2) + (rest == QLatin1String(".") ? QString() : rest); // "C:." is "C:"
    }
    return cleanedSteps(path);
}

QString normalisedWindowsFolder(const QString &folder, const std::function<QString()> &current)
{
    const auto forward = [](QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); };
    const auto backward = [](QString path) { return path.replace(QLatin1Char('/'), QLatin1Char('\\')); };
    QString path = forward(folder);
    if (path.startsWith(QLatin1String("//"))) {
        // A network folder lies below a share: "\\", "\\server" and what ".." leads above the
        // share name no folder.
        path = backward(cleanedWindowsPath(path));
        return shareRoot(path, PathStyle::Windows).isEmpty() ? QString() : path;
    }
    if (path.startsWith(QLatin1Char('/'))) {
        // "\Zeichnungen" lies on the drive or share of the current folder, "\" is its root.
        const QString here = backward(current());
        const QString share = shareRoot(here, PathStyle::Windows);
        path = forward(share.isEmpty() ? here.left(2) : share) + path;
    }
    path = cleanedWindowsPath(path);
    if (path.size() == 2 && path.at(1) == QLatin1Char(':'))
        path += QLatin1Char('/'); // "C:" is the drive's current folder; the list means its root
    // Relative is what has neither a separator nor a drive in front ("C:Zeichnungen" is not).
    if (!path.startsWith(QLatin1Char('/')) && !(path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        path = cleanedWindowsPath(forward(current()) + QLatin1Char('/') + path);
    return backward(path);
}

QString normalisedPosixFolder(const QString &folder, const std::function<QString()> &current)
{
    QString path = cleanedSteps(folder);
    if (!path.startsWith(QLatin1Char('/')))
        path = cleanedSteps(current() + QLatin1Char('/') + path);
    return path;
}

} // namespace

QString normalisedFolder(const QString &folder, PathStyle style, const std::function<QString()> &current)
{
    if (folder.isEmpty())
        return {};
    return style == PathStyle::Windows ? normalisedWindowsFolder(folder, current)
                                       : normalisedPosixFolder(folder, current);
}

QString normalisedFolder(const QString &folder)
{
    // The current folder by its bytes: QDir::current() loses those that are no valid UTF-8.
    return normalisedFolder(folder, NativePathStyle, currentFolder);
}

bool sameFolder(const QString &a, const QString &b, PathStyle style)
{
    return a.compare(b, style == PathStyle::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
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
