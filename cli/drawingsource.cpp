#include "drawingsource.h"

#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/pathprobe.h>
#include <engine/systemerror.h>

#include <QHash>

#include <cerrno>

namespace blattwart::cli {

namespace {

constexpr qsizetype listReadSize = 64 * 1024;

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
QString versionlessName(const QString &name)
{
    QString stem = shownName(name).toCaseFolded();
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
    QHash<QString, qsizetype> last;
    last.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        last.insert(versionlessName(names.at(i)), i);
    QStringList kept;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (last.value(versionlessName(names.at(i))) == i)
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

DrawingSource::~DrawingSource()
{
    if (m_list && m_list != stdin)
        std::fclose(m_list);
}

void DrawingSource::alsoReadPathsFrom(std::FILE *file, bool nullSeparated, const QString &listName,
                                      const QString &openError)
{
    m_list = file;
    m_listPending = true;
    m_nullSeparated = nullSeparated;
    m_listName = listName;
    m_listOpenError = openError;
}

bool DrawingSource::next(WorkItem &item)
{
    for (;;) {
        if (m_stack.empty()) {
            QString path;
            QString error;
            if (!nextPath(path, error))
                return false;
            if (!error.isEmpty()) {
                item = {WorkItem::Kind::Error, path, error};
                return true;
            }
            if (startNextPath(path, item))
                return true;
            continue;
        }
        Folder &folder = m_stack.back();
        if (folder.nextDrawing < folder.drawings.size()) {
            item = {WorkItem::Kind::Drawing,
                    DrawingPath(folder.path, folder.drawings.at(folder.nextDrawing++)), {}};
            return true;
        }
        if (folder.nextSubfolder < folder.subfolders.size()) {
            // enter() grows the stack: folder is not used after this
            const QString sub = DrawingPath(folder.path, folder.subfolders.at(folder.nextSubfolder++));
            if (!enter(sub, item))
                return true;
            continue;
        }
        m_stack.pop_back();
    }
}

bool DrawingSource::nextPath(QString &path, QString &error)
{
    if (m_nextPath < m_paths.size()) {
        path = m_paths.at(m_nextPath++);
        return true;
    }
    if (!m_listPending)
        return false;
    if (!m_listOpenError.isEmpty()) {
        m_listPending = false;
        path = m_listName;
        error = m_listOpenError;
        return true;
    }
    QByteArray name;
    if (!nextListedName(name, error)) {
        m_listPending = false;
        if (error.isEmpty())
            return false;
        path = m_listName;
        return true;
    }
    path = nameFromBytes(name);
    return true;
}

bool DrawingSource::nextListedName(QByteArray &name, QString &error)
{
    const char separatorByte = m_nullSeparated ? '\0' : '\n';
    for (;;) {
        const qsizetype end = m_listBuffer.indexOf(separatorByte, m_listPosition);
        const bool atEnd = !m_list || std::feof(m_list) || std::ferror(m_list);
        if (end >= 0 || atEnd) {
            const qsizetype stop = end >= 0 ? end : m_listBuffer.size();
            name = m_listBuffer.sliced(m_listPosition, stop - m_listPosition);
            m_listPosition = end >= 0 ? end + 1 : stop;
#ifdef Q_OS_WIN
            if (!m_nullSeparated && name.endsWith('\r'))
                name.chop(1); // no Windows name ends in CR; a list from an editor does
#endif
            if (!name.isEmpty())
                return true;
            if (end >= 0)
                continue; // an empty name: passed over
            if (m_list && std::ferror(m_list))
                error = cLibraryErrorText(errno);
            return false;
        }
        // Keep what is not yet taken, then read on.
        m_listBuffer.remove(0, m_listPosition);
        m_listPosition = 0;
        const qsizetype old = m_listBuffer.size();
        m_listBuffer.resize(old + listReadSize);
        errno = 0;
        const std::size_t got = std::fread(m_listBuffer.data() + old, 1, std::size_t(listReadSize), m_list);
        m_listBuffer.resize(old + qsizetype(got));
    }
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
    const PathProbe probe = probePath(given);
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
    return !m_latest || latestVersions(listDrawings(parts.folder)).contains(parts.name);
}

bool DrawingSource::enter(const QString &folder, WorkItem &item)
{
    const QString error = folderOpenError(folder);
    if (!error.isEmpty()) {
        item = {WorkItem::Kind::Error, folder, error};
        return false;
    }
    const QByteArray identity = folderIdentity(folder);
    if (!identity.isEmpty()) {
        if (m_enteredFolders.contains(identity))
            return true; // gone through before: its drawings are out already
        m_enteredFolders.insert(identity);
    }
    Folder entry;
    entry.path = folder;
    entry.drawings = listDrawingNames(folder);
    if (m_latest)
        entry.drawings = DrawingNames(latestVersions(entry.drawings.toList()));
    if (!m_singleDrawings.isEmpty() && !identity.isEmpty()) {
        entry.drawings.removeIf([&](const QString &name) {
            return m_singleDrawings.contains(drawingKey(identity, name));
        });
    }
    if (m_recursive)
        entry.subfolders = listSubfolders(folder, false);
    m_found += entry.drawings.size();
    m_stack.push_back(std::move(entry));
    return true;
}

} // namespace blattwart::cli
