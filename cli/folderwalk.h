// SPDX-License-Identifier: MIT
#pragma once

#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <engine/pathprobe.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace blattwart::cli {

// What a folder holds for the run, in the file list's order.
struct FolderContents {
    // The regular files (and links to them) whose names match *.drw*, hidden ones left out,
    // and among them the links of such a name that lead to no file.
    DrawingNames drawings; // compact: a folder may hold a million
    // Of the drawings, the links that lead to no file (dangling, in a loop, or to a folder, a
    // FIFO, a device), with why: they are reported as skipped, never opened.
    QHash<QString, QString> leadingNowhere;
    // The subfolders, hidden ones and links to folders left out; only when asked for.
    QStringList subfolders;
};

// A folder that blattwart-check goes through. On POSIX it is held open, and its subfolders are
// opened relative to it, so that a tree of any depth is gone through: no path is looked up
// whole, however far it grows past the longest path the system takes. On Windows it is its
// path, which the engine opens with the long-path prefix.
class WalkFolder final
{
public:
    // The folder at path (absolute, of any length; links followed). Null, with why, when it
    // cannot be opened for listing.
    static std::unique_ptr<WalkFolder> open(const QString &path, QString &error);
    ~WalkFolder();
    Q_DISABLE_COPY_MOVE(WalkFolder)

    // Its subfolder name, opened relative to it; a link in its place is not followed. On POSIX
    // the subfolder keeps no path: the walk keeps it, one for all the folders on the way down.
    std::unique_ptr<WalkFolder> openSubfolder(const QString &name, QString &error) const;

    // What tells it from another folder (device and inode on POSIX); empty when unknown.
    QByteArray identity() const;
    // Its entries, read once; subfolders only when asked for.
    FolderContents contents(bool withSubfolders) const;

private:
    WalkFolder(QString path, void *handle);

    QString m_path; // Windows: the folder's path; POSIX: unused
    void *m_handle; // POSIX: the DIR of the open folder; Windows: unused
};

// What a PATH is (see probePath): given as typed, resolved as resolvePath made it absolute. A
// path longer than the system takes is asked of its folder, opened in steps.
PathProbe probeAtAnyDepth(const QString &given, const QString &resolved);

// The check of a drawing at path, of any length: a drawing deeper than the longest path the
// system takes is opened relative to its folder.
CheckResult checkDrawingAtAnyDepth(const QString &path);

} // namespace blattwart::cli
