#pragma once

#include <QString>
#include <QStringList>

namespace blattwart::detail {

enum class EntryKind {
    Drawing,   // regular files and links (to anything, or to nothing) whose names match "*.drw*"
    Subfolder, // folders (and links to folders when followLinks is set)
};

// The visible entries of a folder of one kind, in the order the file system gives them.
// Hidden entries (a leading dot on POSIX, the hidden or system attribute on Windows) are left
// out. A folder that cannot be read gives an empty list; readable, when given, tells whether
// the folder could be read: false when it is there but cannot be listed (no permission, a read
// error), true for one that is not there (nothing to read).
QStringList readFolderEntries(const QString &folder, EntryKind kind, bool followLinks,
                              bool *readable = nullptr);

} // namespace blattwart::detail
