#pragma once

#include <QString>

#include <functional>
#include <utility>

namespace blattwart {

// What the window's events run, one handler each. Load and unload are the window's own.
struct ControlEvents {
    std::function<void()> driveChange;   // Drive1: the selected drive changed
    std::function<void()> folderChange;  // Dir1: the open folder changed
    std::function<void()> fileClick;     // File1: the user selected an entry (mouse or arrow keys)
    std::function<void()> sweepClick;    // cmd_check: pressed
    std::function<void()> mismatchClick; // List1: the user selected an entry
};

// The window's controls as the handlers see them. The Qt window implements it with widgets, the
// tests with an in-memory model. Both keep the same rules:
// - a change notification is raised only when the value really changes;
// - a notification caused by a set from code is delivered at once, nested inside the set, and
//   its handler has finished before the set returns;
// - selecting a file-list entry from code raises no click; removing and appending entries of the
//   mismatch list raise nothing.
// Indexes count from 0.
class Controls {
public:
    Controls() = default;
    virtual ~Controls() = default;
    Controls(const Controls &) = delete;
    Controls &operator=(const Controls &) = delete;

    void setEvents(ControlEvents events) { m_events = std::move(events); }

    // Dir1, the directory list. Its path is the open folder's full path: a root as the style
    // writes it ("C:\" or "/"), any other folder without a closing separator.
    virtual QString dirPath() const = 0;
    virtual void setDirPath(const QString &folder) = 0;
    // Moves to a folder on the drive of driveValue: stays when its folder is on that drive
    // already, otherwise opens that drive's root (Windows) or mount path (POSIX).
    virtual void setDirDrive(const QString &driveValue) = 0;

    // Drive1, the drive list. Its value is "c:" (Windows) or the volume's mount path (POSIX).
    virtual QString driveValue() const = 0;
    // Selects the drive of text, which may be a drive value, a root or a whole folder path.
    virtual void setDriveValue(const QString &text) = 0;

    // File1, the file list of "*.drw*" drawings.
    virtual int fileCount() const = 0;
    virtual QString fileEntry(int index) const = 0;
    virtual QString selectedFileName() const = 0; // empty when nothing is selected
    virtual void selectFile(int index) = 0;
    virtual void setFileFolder(const QString &folder) = 0;

    // List1, the mismatch list, and Label2, its caption.
    virtual void clearMismatches() = 0;
    virtual void appendMismatch(const QString &name) = 0;
    virtual QString mismatchEntry(int index) const = 0;
    virtual int selectedMismatchIndex() const = 0; // -1 when nothing is selected
    virtual void showMismatchList() = 0;
    virtual void showMismatchCaption() = 0;

    // Text1, the model-name box; lblStatus, the status line; StrOut, the hidden counter label.
    virtual void setModelName(const QString &text) = 0;
    virtual void setStatus(const QString &text) = 0;
    virtual void setCounter(const QString &text) = 0;
    virtual QString counter() const = 0;

protected:
    void raiseDriveChange() { raise(m_events.driveChange); }
    void raiseFolderChange() { raise(m_events.folderChange); }
    void raiseFileClick() { raise(m_events.fileClick); }
    void raiseSweepClick() { raise(m_events.sweepClick); }
    void raiseMismatchClick() { raise(m_events.mismatchClick); }

private:
    static void raise(const std::function<void()> &handler)
    {
        if (handler)
            handler();
    }

    ControlEvents m_events;
};

} // namespace blattwart
