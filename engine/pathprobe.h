// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace blattwart {

// Questions about a path that the window's navigation and blattwart-check ask the file system
// before they list or check anything, on the platform's own calls (pathprobe_posix.cpp,
// pathprobe_win.cpp). None of them opens a file, so a FIFO cannot block them.

// Whether Path names an existing folder: its attributes can be queried and say "directory".
// A file, a missing path, an empty or malformed text, a drive without a medium and a refused
// query all answer false; no error is passed on.
bool DirExists(const QString &Path);

// What a path given to blattwart-check is. Links are followed: a link to a folder stands for
// that folder.
enum class PathKind { Folder, File, Missing };

struct PathProbe {
    PathKind kind = PathKind::Missing;
    bool regularFile = false; // a regular file or a link to one
    QString reason;           // why it is missing, such as "No such file or directory"
};

PathProbe probePath(const QString &path);

// Why the folder cannot be opened for listing, or an empty text when it can. The listing
// itself answers an unreadable folder with an empty list; this tells the user why.
QString folderOpenError(const QString &folder);

// A path given to blattwart-check made absolute in a form that names the file the system
// reaches by it, with the platform's separators and no closing separator except on a root. On
// POSIX "." and empty steps go, and ".." is resolved as the kernel resolves it: after the links
// in front of it (lnk/../e.drw is the e.drw beside the folder that lnk leads to), never by
// striking out the step before it. Windows resolves ".." by the text, and so does this there.
struct ResolvedPath {
    QString path;
    QString error; // why the folders in front of a ".." cannot be resolved; path is then absolute only
};
ResolvedPath resolvePath(const QString &path);

// What tells one folder from another, whatever path leads to it (on POSIX its device and
// inode); empty when the folder cannot be asked.
QByteArray folderIdentity(const QString &folder);

} // namespace blattwart
