// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The window's controls as the handlers see them (handlers.h). The Qt window (ui/form1.h)
// implements them with widgets, the tests with an in-memory model (tests/support/fakecontrols.h).
// What each control's short name (Drive1, StrOut, cmd_check, ...) stands for: controlnames.md.
//
// The one tricky behaviour is the chain of nested change notifications. A set from code that
// really changes a control's value raises that control's change notification at once, and the
// notification runs its handler before the set returns. A handler may set other controls in
// turn, so handlers run nested inside handlers. A worked example, in the Windows style: the
// window shows "C:\Zeichnungen" on drive "c:", and the load handler restores the saved folder
// "D:\Projekte" and the saved drive "d:".
//
//     loadHandler        setDirPath("D:\Projekte")
//                          Dir1's folder changes: its notification runs, inside the set:
//     folderChangeHandler  setDriveValue("D:\")   (the folder's first three characters)
//                            Drive1 changes from "c:" to "d:": its notification runs, one
//                            level deeper:
//     driveChangeHandler       the probe finds "d:\" readable: setDirDrive("d:")
//                              Dir1 is on drive D already: nothing changes, nothing is raised
//                            driveChangeHandler has returned, so has setDriveValue
//     folderChangeHandler  setFileFolder(dirPath())   (read again: the nested drive change may
//                          have moved Dir1) File1 now lists the drawings of "D:\Projekte";
//                          filling the list raises nothing
//                        folderChangeHandler has returned, so has setDirPath
//     loadHandler        setDriveValue("d:")   d: is selected already: nothing is raised
//
// The event log of the tests writes this chain as "Dir1.Change", ">Drive1.Change": one '>' per
// level of nesting.
//
// Both implementations keep the same rules:
// - a change notification is raised only when the value really changes;
// - a notification caused by a set from code is delivered at once, nested inside the set, and
//   its handler has finished before the set returns;
// - selecting a file-list entry from code raises no click; removing and appending entries of the
//   mismatch list raise nothing.
// Indexes count from 0.

namespace blattwart {

class Controls {
public:
    Controls() = default;
    virtual ~Controls() = default;
    Controls(const Controls &) = delete;
    Controls &operator=(const Controls &) = delete;

    // Dir1, the directory list. Its path is the open folder's full path: a root as the style
    // writes it ("C:\" or "/"), any other folder without a closing separator.
    virtual QString dirPath() const = 0;
    virtual void setDirPath(const QString &folder) = 0;
    // Moves to a folder on the drive of driveValue: stays when its folder is on that drive
    // already, otherwise opens that drive's root (Windows) or mount path (POSIX).
    virtual void setDirDrive(const QString &driveValue) = 0;

    // Drive1, the drive list. Its value is "c:" or, while a folder on a network share is open,
    // the share "\\server\share" (Windows), or the volume's mount path (POSIX).
    virtual QString driveValue() const = 0;
    // Selects the drive of text, which may be a drive value, a root or a whole folder path.
    virtual void setDriveValue(const QString &text) = 0;

    // File1, the file list of "*.drw*" drawings.
    virtual int fileCount() const = 0;
    virtual QString fileEntry(int index) const = 0;
    virtual QString selectedFileName() const = 0; // empty when nothing is selected
    virtual void selectFile(int index) = 0;
    // Lists folder; false when the folder is there but cannot be read, its list then empty.
    virtual bool setFileFolder(const QString &folder) = 0;

    // List1, the mismatch list, and Label2, its caption.
    virtual void clearMismatches() = 0;
    // Appends name, a drawing's upper-cased base name, as the last entry; the drawing's file name
    // and the model name read from it go with the entry, for the user to look up.
    virtual void appendMismatch(const QString &name, const QString &drawingFile,
                                const QString &modelName) = 0;
    // Appends, after the mismatches, a drawing that the sweep could not read or did not find:
    // text is what the entry shows, drawingFile the file-list entry it stands for, reason why.
    virtual void appendNotChecked(const QString &text, const QString &drawingFile,
                                  const QString &reason) = 0;
    virtual QString mismatchEntry(int index) const = 0;
    // The file-list entry that an entry appended by appendNotChecked stands for; empty for a
    // mismatch.
    virtual QString notCheckedEntryFile(int index) const = 0;
    virtual int selectedMismatchIndex() const = 0; // -1 when nothing is selected
    virtual void showMismatchList() = 0;
    virtual void showMismatchCaption() = 0;

    // Text1, the model-name box; lblStatus, the status line; StrOut, the hidden counter label.
    virtual void setModelName(const QString &text) = 0;
    virtual void setStatus(const QString &text) = 0;
    virtual void setCounter(const QString &text) = 0;
    virtual QString counter() const = 0;
};

} // namespace blattwart
