#pragma once

#include <QString>
#include <QStringList>

namespace blattwart {

// Whether a file name matches "*.drw*", ignoring letter case: it holds ".drw" somewhere.
bool matchesDrawingPattern(const QString &fileName);

// The drawings of a folder, as bare names in natural order: regular files and links whose
// names match "*.drw*"; hidden files, folders and special files left out. A link is listed
// whatever it leads to (a regular file, nothing, a folder, a FIFO), so that the one that cannot
// be read is reported when checked, not passed over. On Windows a link is listed as the file
// system gives it: a link to a file as a file, a link to a folder as a folder.
// An unreadable or missing folder gives an empty list; readable, when given, tells which of
// the two it was: false for a folder that is there but cannot be listed.
QStringList listDrawings(const QString &folder, bool *readable = nullptr);

// The subfolders of a folder, as bare names in natural order, hidden ones left out.
// followLinks: whether a link to a folder counts as a subfolder.
QStringList listSubfolders(const QString &folder, bool followLinks = true);

} // namespace blattwart
