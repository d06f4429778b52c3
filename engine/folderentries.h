// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <QtGlobal>

namespace blattwart::detail {

// A name as the system's listing gives it: its bytes on POSIX (see filenames.h), text on Windows.
#ifdef Q_OS_WIN
using NativeName = const QString &;
#else
using NativeName = const char *;
#endif

#ifndef Q_OS_WIN
// ".drw" anywhere in the name, ignoring ASCII letter case. Checked on the raw bytes, so that the
// many names of a large folder that do not match are never decoded.
bool holdsDrawingSuffix(const char *name);
#endif

// What one pass over a folder hands on, in the order the file system gives the entries.
class EntrySink {
public:
    // A regular file or a link (to anything, or to nothing) whose name matches "*.drw*".
    virtual void drawing(NativeName name) = 0;
    // A folder, or a link to one when the pass follows links.
    virtual void subfolder(NativeName name) = 0;

protected:
    ~EntrySink() = default;
};

// Hands the visible entries of a folder to sink, in one pass; hidden entries (a leading dot on
// POSIX, the hidden or system attribute on Windows) are left out. Gives whether the folder could
// be read: false when it is there but cannot be listed (no permission, a read error), true for
// one that is not there (nothing to read).
bool readFolderEntries(const QString &folder, bool followLinks, EntrySink &sink);

// The visible entries of a folder, from one pass over it, in the order the file system gives
// them.
struct FolderEntries {
    QStringList drawings;   // regular files and links whose names match "*.drw*"
    QStringList subfolders; // folders (and links to folders when followLinks is set)
    bool readable = true;   // as readFolderEntries gives it
};

// A folder that cannot be read gives empty lists.
FolderEntries readFolderEntries(const QString &folder, bool followLinks);

} // namespace blattwart::detail
