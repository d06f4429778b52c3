// SPDX-License-Identifier: MIT
#include "drawingsource.h"

#include "folderwalk.h"

#include "pathlist.h"
#include "windowsarguments.h"

#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/pathprobe.h>
#include <engine/systemerror.h>

#include <QHash>

#include <cerrno>
#include <utility>

namespace blattwart::cli {

namespace {

// The folders on the way down that are held open: each takes a file handle, and a tree may be
// thousands of folders deep. Those further up are opened again by their path when needed.
constexpr size_t heldFolders = 8;

// The file name of a resolved path and the folder it is in.
struct PathParts {
    QString folder;
    QString name;
};

PathParts splitPath(const QString &path)
{
    const qsizetype last = path.lastIndexOf(separator(NativePathStyle));
    if (last < 0)
        return {QString(), path};
    // The root keeps its separator ("/", "C:\").
    const bool root = NativePathStyle == PathStyle::Windows ? last == 2 : last == 0;
    return {path.left(root ? last + 1 : last), path.mid(last + 1)};
}

QByteArray drawingKey(const QByteArray &folderIdentity, const QString &name)
{
    return folderIdentity + '/' + nameToBytes(name);
}

// The name before the version number, as the order compares it: without letter case.
// The name in one letter case: ASCII letters lowered in place (nearly every drawing's name),
// any other name folded by Qt's full rules.
QString caseFolded(QString name)
{
    char16_t *p = reinterpret_cast<char16_t *>(name.data());
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (p[i] >= 0x80)
            return name.toCaseFolded();
        if (p[i] >= u'A' && p[i] <= u'Z')
            p[i] = char16_t(p[i] + (u'a' - u'A'));
    }
    return name;
}

QString versionlessName(const QString &name)
{
    QString stem = caseFolded(shownName(name));
    qsizetype end = stem.size();
    while (end > 0 && stem.at(end - 1).isDigit() && stem.at(end - 1).unicode() < 0x80)
        --end;
    if (end < stem.size() && end > 0 && stem.at(end - 1) == QLatin1Char('.'))
        stem.truncate(end - 1);
    return stem;
}

} // namespace

QStringList latestVersions(const QStringList &names)
{
    // Each name's versionless form once: folding the letter case is most of the work.
    QStringList stems;
    stems.reserve(names.size());
    QHash<QString, qsizetype> last;
    last.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        stems.append(versionlessName(names.at(i)));
        last.insert(stems.constLast(), i);
    }
    QStringList kept;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (last.value(stems.at(i)) == i)
            kept.append(names.at(i));
    }
    return kept;
}

DrawingSource::DrawingSource(QStringList paths, bool recursive, bool latest)
    : m_paths(std::move(paths))
    , m_recursive(recursive)
    , m_latest(latest)
{
}

DrawingSource::~DrawingSource() = default;

void DrawingSource::alsoReadPathsFrom(std::FILE *file, bool nullSeparated, const QString &listName,
                                      const QString &openError)
{
    m_list = std::make_unique<PathList>(file, nullSeparated, listName, openError);
}

bool DrawingSource::next(WorkItem &item)
{
    for (;;) {
        if (m_stack.empty()) {
            QString path;
            QString error;
            QString where;
            if (!nextPath(path, error, where))
                return false;
            if (!error.isEmpty()) {
                item = {WorkItem::Kind::Error, path, error + QStringLiteral(" (%1)").arg(where)};
                return true;
            }
            if (where.isEmpty() && isUnmatchedPattern(path)) { // a PATH given, not a listed name
                item = {WorkItem::Kind::Error, resolvePath(path).path, noMatchText()};
                return true;
            }
            if (startNextPath(path, item)) {
                if (item.kind == WorkItem::Kind::Error && !where.isEmpty())
                    item.reason += QStringLiteral(" (%1)").arg(where); // the line to mend
                return true;
            }
            continue;
        }
        Folder &folder = m_stack.back();
        if (folder.nextDrawing < folder.drawings.size()) {
            const QString &name = folder.drawings.at(folder.nextDrawing++);
            const auto nowhere = folder.leadingNowhere.constFind(name);
            if (nowhere != folder.leadingNowhere.cend())
                item = {WorkItem::Kind::LeadsNowhere, EntryPath(m_walkPath, name), *nowhere};
            else
                item = {WorkItem::Kind::Drawing, EntryPath(m_walkPath, name), {}};
            return true;
        }
        if (folder.nextSubfolder < folder.subfolders.size()) {
            // Its name is in the walk's path from now on.
            const QString name = std::exchange(folder.subfolders[folder.nextSubfolder++], QString());
            if (folder.nextSubfolder == folder.subfolders.size())
                folder.subfolders = QStringList(); // the list's room too
            // enterSubfolder() grows the stack: folder is not used after this
            if (!enterSubfolder(folder, name, item))
                return true;
            continue;
        }
        m_stack.pop_back();
        if (m_stack.empty())
            m_walkPath.clear();
        else
            m_walkPath.truncate(m_stack.back().pathLength);
    }
}

bool DrawingSource::nextPath(QString &path, QString &error, QString &where)
{
    if (m_nextPath < m_paths.size()) {
        path = m_paths.at(m_nextPath++);
        return true;
    }
    ListedName entry;
    if (!m_list || !m_list->next(entry)) {
        m_list.reset();
        return false;
    }
    path = entry.path;
    error = entry.problem;
    where = m_list->whereIs(entry);
    return true;
}

// Starts a PATH: a single drawing or an error become the item at once (true); a folder goes
// on the stack, and a drawing handed out before is passed over (false).
bool DrawingSource::startNextPath(const QString &given, WorkItem &item)
{
    if (given.isEmpty()) {
        item = {WorkItem::Kind::Error, given, cLibraryErrorText(ENOENT)};
        return true;
    }
    if (given.contains(QChar(u'\0'))) {
        // The system would see only the bytes before it, and check another file.
        item = {WorkItem::Kind::Error, given, QStringLiteral("Name holds a NUL byte")};
        return true;
    }
    const ResolvedPath resolved = resolvePath(given);
    if (!resolved.error.isEmpty()) {
        item = {WorkItem::Kind::Error, resolved.path, resolved.error};
        return true;
    }
    const QString &path = resolved.path;
    // Probed as given, so that "a.drw/" is no drawing, as the system has it.
    const PathProbe probe = probeAtAnyDepth(given, path);
    switch (probe.kind) {
    case PathKind::Missing:
        item = {WorkItem::Kind::Error, path, probe.reason};
        return true;
    case PathKind::File:
        if (handedOutBefore(path))
            return false;
        ++m_found;
        item = {WorkItem::Kind::Drawing, path, {}};
        return true;
    case PathKind::Folder:
        return !enter(path, item);
    }
    return false;
}

bool DrawingSource::handedOutBefore(const QString &path)
{
    const PathParts parts = splitPath(path);
    const QByteArray folder = folderIdentity(parts.folder);
    if (folder.isEmpty())
        return false;
    const QByteArray key = drawingKey(folder, parts.name);
    if (m_singleDrawings.contains(key))
        return true;
    m_singleDrawings.insert(key);
    if (!m_enteredFolders.contains(folder))
        return false;
    // Its folder was listed: it came with it if the listing holds it.
    if (parts.name.startsWith(QLatin1Char('.')) || !matchesDrawingPattern(parts.name) || !probePath(path).regularFile)
        return false;
    if (!m_latest)
        return true;
    // Only the highest versions came with it. Which those are is worked out once for each
    // folder that a drawing is named in, not again for every drawing named.
    auto survivors = m_latestOfFolder.constFind(folder);
    if (survivors == m_latestOfFolder.cend())
        survivors = keepLatestOf(folder, latestVersions(listFolder(parts.folder).drawings.toList()));
    return survivors->contains(nameToBytes(parts.name));
}

QHash<QByteArray, QSet<QByteArray>>::const_iterator DrawingSource::keepLatestOf(const QByteArray &folder,
                                                                               const QStringList &latest)
{
    QSet<QByteArray> names;
    names.reserve(latest.size());
    for (const QString &name : latest)
        names.insert(nameToBytes(name));
    return m_latestOfFolder.insert(folder, std::move(names));
}

bool DrawingSource::enter(const QString &path, WorkItem &item)
{
    QString error;
    std::unique_ptr<OpenFolder> folder = OpenFolder::open(path, error);
    if (!folder) {
        item = {WorkItem::Kind::Error, path, error};
        return false;
    }
    m_walkPath = path;
    enterOpened(std::move(folder), 0);
    return true;
}

bool DrawingSource::enterSubfolder(Folder &parent, const QString &name, WorkItem &item)
{
    QString error;
    if (!parent.open) {
        // Let go of further up the tree: its path is looked up again.
        parent.open = OpenFolder::open(m_walkPath, error);
        if (!parent.open) {
            item = {WorkItem::Kind::Error, EntryPath(m_walkPath, name), error};
            return false;
        }
    }
    std::unique_ptr<OpenFolder> folder = parent.open->openSubfolder(name, error);
    if (!folder) {
        item = {WorkItem::Kind::Error, EntryPath(m_walkPath, name), error};
        return false;
    }
    // As EntryPath joins them, but in place: the walk's one path grows by the name.
    const qsizetype previousLength = m_walkPath.size();
    const bool root = NativePathStyle == PathStyle::Windows ? previousLength == 3 : m_walkPath == QLatin1String("/");
    if (!root)
        m_walkPath += separator(NativePathStyle);
    m_walkPath += name;
    enterOpened(std::move(folder), previousLength);
    return true;
}

void DrawingSource::enterOpened(std::unique_ptr<OpenFolder> folder, qsizetype previousLength)
{
    const QByteArray identity = folder->identity();
    if (!identity.isEmpty()) {
        if (m_enteredFolders.contains(identity)) {
            m_walkPath.truncate(previousLength);
            return; // gone through before: its drawings are out already
        }
        m_enteredFolders.insert(identity);
    }
    FolderListing contents = listFolder(*folder, m_recursive ? Subfolders::Own : Subfolders::None);
    Folder entry;
    entry.pathLength = m_walkPath.size();
    entry.drawings = std::move(contents.drawings);
    entry.leadingNowhere = std::move(contents.leadingNowhere);
    entry.subfolders = std::move(contents.subfolders);
    if (m_latest) {
        const QStringList latest = latestVersions(entry.drawings.toList());
        // A folder given as a PATH, with more PATHs to come: its drawings may be named after
        // it, and which of them came with it is kept now instead of being worked out again.
        if (m_stack.empty() && !identity.isEmpty() && (m_nextPath < m_paths.size() || m_list))
            keepLatestOf(identity, latest);
        entry.drawings = DrawingNames(latest);
    }
    if (!m_singleDrawings.isEmpty() && !identity.isEmpty()) {
        entry.drawings.removeIf([&](const QString &name) {
            return m_singleDrawings.contains(drawingKey(identity, name));
        });
    }
    m_found += entry.drawings.size();
    // A folder without subfolders to go into needs no handle any more.
    if (!entry.subfolders.isEmpty())
        entry.open = std::move(folder);
    m_stack.push_back(std::move(entry));
    if (m_stack.size() > heldFolders)
        m_stack[m_stack.size() - 1 - heldFolders].open.reset();
}

} // namespace blattwart::cli
