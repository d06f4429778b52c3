// SPDX-License-Identifier: MIT
#pragma once

#include "folderlisting.h"

#include <QString>

// What one entry of a folder is, decided in one place for every listing (folderentries_posix.cpp
// and folderentries_win.cpp read the system's entries and ask nothing else).
namespace blattwart::detail {

enum class EntryKind {
    None,         // hidden, a file not named as a drawing, a FIFO, socket or device of its own
    Drawing,      // a regular file named as a drawing, a link to one, or a link whose target
                  // cannot be told (the check then says why)
    LeadsNowhere, // a link named as a drawing that leads to no file: dangling, or in a loop
    LinkToOther,  // a link named as a drawing that leads to something that is no regular file
    Subfolder,    // a folder, or a link to one
};

struct EntryVerdict {
    EntryKind kind = EntryKind::None;
    bool linkToFolder = false; // a link that leads to a folder (Subfolder or LinkToOther)
    QString reason;            // LeadsNowhere and LinkToOther: why no file is read there
};

// Where a verdict puts the entry: among the drawings, and among the subfolders asked for.
inline bool listedAsDrawing(const EntryVerdict &verdict)
{
    return verdict.kind == EntryKind::Drawing || verdict.kind == EntryKind::LeadsNowhere
        || verdict.kind == EntryKind::LinkToOther;
}
inline bool listedAsSubfolder(const EntryVerdict &verdict, Subfolders subfolders)
{
    if (verdict.kind != EntryKind::Subfolder && !verdict.linkToFolder)
        return false;
    return subfolders == Subfolders::ThroughLinks || (subfolders == Subfolders::Own && !verdict.linkToFolder);
}

// Errors that say no file is there (errno on POSIX, GetLastError() on Windows): the name, or a
// folder on the way to it, is gone, or it is a link that leads to no file (dangling, or a
// loop). Any other error (a folder that can be listed but not entered, an I/O error) leaves
// something there that could not be read.
bool isAbsence(int error);

// Why a file that is there is not read: it is a folder, or no regular file (a FIFO, a socket,
// a device).
QString notRegularReason(bool isFolder);

} // namespace blattwart::detail
