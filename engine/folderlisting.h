// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace blattwart {

// Whether a file name matches "*.drw*", ignoring letter case: it holds ".drw" somewhere.
bool matchesDrawingPattern(const QString &fileName);

// What a folder holds, from one pass over it: its drawings and its subfolders, each in natural
// order, as listDrawings and listSubfolders give them, and whether it could be read (see
// listDrawings).
struct ListedFolder {
    QStringList drawings;
    QStringList subfolders;
    bool readable = true;
};
ListedFolder listFolder(const QString &folder, bool followLinks = true);

// The drawings of a folder, as bare names in natural order: regular files and links whose
// names match "*.drw*"; hidden files, folders and special files left out. A link is listed
// whatever it leads to (a regular file, nothing, a folder, a FIFO), so that the one that cannot
// be read is reported when checked, not passed over. On Windows a link is listed as the file
// system gives it: a link to a file as a file, a link to a folder as a folder.
// An unreadable or missing folder gives an empty list; readable, when given, tells which of
// the two it was: false for a folder that is there but cannot be listed.
QStringList listDrawings(const QString &folder, bool *readable = nullptr);

// The drawings of a folder as listDrawings gives them, held as compactly as the system gives
// their names (on POSIX their bytes, one after the other): a folder of a million drawings then
// takes a fraction of the memory of a list of texts. Each name becomes text when asked for.
class DrawingNames {
public:
    DrawingNames() = default;
    explicit DrawingNames(const QStringList &names); // in their order

    void append(const QString &name);
#ifndef Q_OS_WIN
    void appendBytes(const char *name); // the bytes of a name as the system's listing gives them
#endif
    // Puts the names into natural order, as listDrawings gives them.
    void sortNaturally();

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype index) const;
    QStringList toList() const;
    // Leaves out the names for which drop gives true; the order stays.
    void removeIf(const std::function<bool(const QString &name)> &drop);

private:
#ifdef Q_OS_WIN
    QStringList m_names;
#else
    QByteArray m_bytes;            // each name's bytes and a NUL
    std::vector<quint32> m_starts; // where the names start, in their order
#endif
};
DrawingNames listDrawingNames(const QString &folder, bool *readable = nullptr);

// listFolder with the drawings held as DrawingNames, for a list that shows them a few at a time.
struct ListedFolderNames {
    DrawingNames drawings;
    QStringList subfolders;
    bool readable = true;
};
ListedFolderNames listFolderNames(const QString &folder, bool followLinks = true);

// The subfolders of a folder, as bare names in natural order, hidden ones left out.
// followLinks: whether a link to a folder counts as a subfolder.
QStringList listSubfolders(const QString &folder, bool followLinks = true);

} // namespace blattwart
