#include "drawingsource.h"

#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <engine/pathprobe.h>

#include <QDir>

namespace blattwart::cli {

namespace {

// The path made absolute and clean ("." and ".." taken out, no closing separator except on a
// root), with the platform's separators: the form in which the window gives its folder.
QString absoluteCleanPath(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path))));
}

} // namespace

DrawingSource::DrawingSource(QStringList paths, bool recursive)
    : m_paths(std::move(paths))
    , m_recursive(recursive)
{
}

bool DrawingSource::next(WorkItem &item)
{
    for (;;) {
        if (m_stack.empty()) {
            if (m_nextPath == m_paths.size())
                return false;
            if (startNextPath(item))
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

// Starts the next PATH: a single drawing or an error become the item at once (true); a folder
// goes on the stack (false).
bool DrawingSource::startNextPath(WorkItem &item)
{
    const QString given = m_paths.at(m_nextPath++);
    if (given.isEmpty()) {
        item = {WorkItem::Kind::Error, given, QStringLiteral("No such file or directory")};
        return true;
    }
    const QString path = absoluteCleanPath(given);
    const PathProbe probe = probePath(path);
    switch (probe.kind) {
    case PathKind::Missing:
        item = {WorkItem::Kind::Error, path, probe.reason};
        return true;
    case PathKind::File:
        ++m_found;
        item = {WorkItem::Kind::Drawing, path, {}};
        return true;
    case PathKind::Folder:
        return !enter(path, item);
    }
    return false;
}

bool DrawingSource::enter(const QString &folder, WorkItem &item)
{
    const QString error = folderOpenError(folder);
    if (!error.isEmpty()) {
        item = {WorkItem::Kind::Error, folder, error};
        return false;
    }
    Folder entry;
    entry.path = folder;
    entry.drawings = listDrawings(folder);
    if (m_recursive)
        entry.subfolders = listSubfolders(folder, false);
    m_found += entry.drawings.size();
    m_stack.push_back(std::move(entry));
    return true;
}

} // namespace blattwart::cli
