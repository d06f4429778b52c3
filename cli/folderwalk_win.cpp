// SPDX-License-Identifier: MIT
#include "folderwalk.h"

#include <engine/folderlisting.h>
#include <engine/pathprobe.h>

namespace blattwart::cli {

// Windows opens every path with the long-path prefix (engine/win32path.h): the folder is its
// path, and the engine lists it.

WalkFolder::WalkFolder(QString path, void *handle)
    : m_path(std::move(path))
    , m_handle(handle)
{
}

WalkFolder::~WalkFolder() = default;

// The error text is also the test: folderOpenError() sets it on each call, and only an empty text
// lets a WalkFolder be made. Otherwise the result is null and error holds the reason.
std::unique_ptr<WalkFolder> WalkFolder::open(const QString &path, QString &error)
{
    error = folderOpenError(path);
    if (!error.isEmpty())
        return nullptr;
    return std::unique_ptr<WalkFolder>(new WalkFolder(path, nullptr));
}

// The name is joined to this folder's path and goes through open() again, so a subfolder is
// refused by the same rule as a folder named directly.
std::unique_ptr<WalkFolder> WalkFolder::openSubfolder(const QString &name, QString &error) const
{
    return open(DrawingPath(m_path, name), error);
}

QByteArray WalkFolder::identity() const { return folderIdentity(m_path); }

FolderContents WalkFolder::contents(bool withSubfolders) const
{
    // Without withSubfolders the subfolders stay empty, so an empty list then does not mean that
    // there are none.
    FolderContents contents;
    contents.drawings = listDrawingNames(m_path);
    if (withSubfolders)
        contents.subfolders = listSubfolders(m_path, false);
    return contents;
}

PathProbe probeAtAnyDepth(const QString &given, const QString &) { return probePath(given); }

CheckResult checkDrawingAtAnyDepth(const QString &path) { return CheckDrawing(path, path); }

} // namespace blattwart::cli
