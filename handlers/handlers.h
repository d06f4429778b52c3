// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"
#include "settingsstore.h"
#include "statustexts.h"

#include <engine/orderedresults.h>
#include <engine/pathprobe.h>
#include <engine/pathstyle.h>

#include <QtGlobal>

#include <functional>
#include <utility>

namespace blattwart {

// The window's seven events. Every one runs one handler below, through Handlers::run.
enum class Event {
    Load,          // the window is about to be shown for the first time
    Unload,        // the window is closing
    DriveChange,   // Drive1: the selected drive changed
    FolderChange,  // Dir1: the open folder changed
    FileClick,     // File1: the user selected an entry (mouse or arrow keys)
    SweepClick,    // cmd_check: pressed
    MismatchClick, // List1: the user selected an entry
};

// The folder probe as the navigation and the load handler take it, so that tests can stand in
// drives that cannot be read.
using DirProbe = std::function<bool(const QString &)>;

// The file-click handler: checks the selected drawing and shows its model name and verdict.
// With wait, the check runs on a thread of its own and this thread waits for it through wait
// (the window keeps answering its window system); without, the check runs on this thread.
void fileClickHandler(Controls &controls, PathStyle style = NativePathStyle, ResultWait *wait = nullptr);

// The checks the folder sweep keeps in flight: enough to hide a file server's round trips.
inline int sweepChecksInFlight() { return OrderedResults::ioJobs(); }

// The sweep handler: checks every drawing of the file list and lists the mismatching ones, then
// those it could not read and those it did not find. checksInFlight: the most drawings checked
// at a time; with 1, one after the other. What the controls show afterwards does not depend on
// it. dirExists tells whether the folder is still there when its drawings are not. wait: how
// this thread waits for the checks (null: it sleeps).
void sweepHandler(Controls &controls, PathStyle style = NativePathStyle,
                  int checksInFlight = sweepChecksInFlight(), const DirProbe &dirExists = DirExists,
                  ResultWait *wait = nullptr);

// What the mismatch list shows for a drawing that the sweep could not read, and for one that
// it did not find.
QString unreadableEntryText(const QString &fileName);
QString missingEntryText(const QString &fileName);

// The mismatch-click handler: selects the file-list entries that begin with the clicked name.
void mismatchClickHandler(Controls &controls);

// The drive-change handler: moves the directory list to the picked drive when the drive's root
// can be read; otherwise sets the drive list back to the directory list's drive and says so in
// the status line. Runs nested inside itself through the drive list's notification.
void driveChangeHandler(Controls &controls, PathStyle style = NativePathStyle,
                        const DirProbe &dirExists = DirExists);

// The folder-change handler: brings the drive list to the folder's drive and points the file
// list at the folder; a folder that cannot be read is said so in the status line.
void folderChangeHandler(Controls &controls, PathStyle style = NativePathStyle);

// Tells the user text in the window, and returns when they have read it (a message box).
using UserMessage = std::function<void(const QString &text)>;

// The load handler: restores the saved folder, when it still exists, and then the saved drive;
// a folder on a network share keeps its share as the drive. The change handlers bring the other
// lists along, nested inside the sets. A store that cannot be read is said so in the status line
// and on standard error; the defaults apply.
// startFolder, when given (the folder the program was started on), is opened instead of the
// saved folder and drive, which are then not even looked at; one that cannot be opened is said
// so in the status line, and the saved folder is restored as without it.
void loadHandler(Controls &controls, SettingsStore &store, const DirProbe &dirExists = DirExists,
                 PathStyle style = NativePathStyle, const QString &startFolder = {});

// The unload handler: saves the directory list's folder and the drive list's drive, then closes
// every window. A store that cannot be written is reported on standard error and to the user
// through tellUser, naming the file and the reason; the closing goes on all the same.
void unloadHandler(Controls &controls, SettingsStore &store,
                   const std::function<void()> &closeAllForms, const UserMessage &tellUser = {});

// What tellUser is given when the folder and drive could not be saved to file.
QString settingsNotSavedMessage(const QString &file, const QString &reason);

// What the handlers need besides the controls.
struct HandlerContext {
    PathStyle style = NativePathStyle;
    DirProbe dirExists = DirExists;
    SettingsStore *store = nullptr;      // Load and Unload do nothing without one
    std::function<void()> closeAllForms; // Unload: closes every window of the program
    UserMessage tellUser;                // Unload: a message the user must see
    QString startFolder;                 // Load: opened instead of the saved folder when given
    DirProbe restoreProbe;               // Load: whether that folder can be opened; dirExists if unset
    ResultWait *wait = nullptr;          // FileClick, SweepClick: how the checks are waited for
};

// The one way the window and the in-memory model run a handler: run(event) runs the event's
// handler on the controls and returns when it has finished, nested events included.
class Handlers final {
public:
    // Told of every event before its handler runs, with the number of handlers running around
    // it (0 for one the user caused); the tests log the chains with it.
    using Observer = std::function<void(Event event, int depth)>;

    Handlers(Controls &controls, HandlerContext context);
    Q_DISABLE_COPY_MOVE(Handlers)

    void run(Event event);
    // How many handlers are running now, the nested ones included.
    int depth() const { return m_depth; }
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    Controls &m_controls;
    HandlerContext m_context;
    Observer m_observer;
    int m_depth = 0;
};

} // namespace blattwart
