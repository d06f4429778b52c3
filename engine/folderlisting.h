#pragma once

#include <QString>
#include <QStringList>

namespace blattwart {

// Whether a file name matches "*.drw*", ignoring letter case: it holds ".drw" somewhere.
bool matchesDrawingPattern(const QString &fileName);

// What a folder holds, from one pass over it: its drawings and its subfolders, each in natural
// order, as listDrawings and listSubfolders give them, and whether it could be read (see
// listDrawings).
struct FolderContents {
    QStringList drawings;
    QStringList subfolders;
    bool readable = true;
};
FolderContents listFolder(const QString &folder, bool followLinks = true);

// The drawings of a folder, as bare names in natural order: regular files (and links to
// regular files) whose names match "*.drw*"; hidden files, folders and special files left out.
// An unreadable or missing folder gives an empty list; readable, when given, tells which of
// the two it was: false for a folder that is there but cannot be listed.
QStringList listDrawings(const QString &folder, bool *readable = nullptr);

// The subfolders of a folder, as bare names in natural order, hidden ones left out.
// followLinks: whether a link to a folder counts as a subfolder.
QStringList listSubfolders(const QString &folder, bool followLinks = true);

} // namespace blattwart
