#pragma once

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
    QString reason; // why it is missing, such as "No such file or directory"
};

PathProbe probePath(const QString &path);

// Why the folder cannot be opened for listing, or an empty text when it can. The listing
// itself answers an unreadable folder with an empty list; this tells the user why.
QString folderOpenError(const QString &folder);

} // namespace blattwart
