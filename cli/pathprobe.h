#pragma once

#include <QString>

namespace blattwart::cli {

// What a PATH on the command line is. Links are followed: a PATH that is a link to a folder
// stands for that folder. Probing never opens the file, so a FIFO cannot block it.
enum class PathKind { Folder, File, Missing };

struct PathProbe {
    PathKind kind = PathKind::Missing;
    QString reason; // why it is missing, such as "No such file or directory"
};

PathProbe probePath(const QString &path);

// Why the folder cannot be opened for listing, or an empty text when it can. The listing
// itself answers an unreadable folder with an empty list; this tells the user why.
QString folderOpenError(const QString &folder);

// The path made absolute and clean ("." and ".." taken out, no closing separator except on a
// root), with the platform's separators: the form in which the window gives its folder.
QString absoluteCleanPath(const QString &path);

} // namespace blattwart::cli
