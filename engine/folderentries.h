#pragma once

#include <QString>
#include <QStringList>

namespace blattwart::detail {

// The visible entries of a folder, from one pass over it, in the order the file system gives
// them.
struct FolderEntries {
    QStringList drawings;   // regular files and links to regular files whose names match "*.drw*"
    QStringList subfolders; // folders (and links to folders when followLinks is set)
    // Whether the folder could be read: false when it is there but cannot be listed (no
    // permission, a read error), true for one that is not there (nothing to read).
    bool readable = true;
};

// Hidden entries (a leading dot on POSIX, the hidden or system attribute on Windows) are left
// out. A folder that cannot be read gives empty lists.
FolderEntries readFolderEntries(const QString &folder, bool followLinks);

} // namespace blattwart::detail
