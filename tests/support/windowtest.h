// SPDX-License-Identifier: MIT
#pragma once

#include "drawingfolder.h"
#include "eventlog.h"
#include "printers.h"
#include "settingshome.h"
#include "testfiles.h"

#include <handlers/statustexts.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPixmap;
class QListView;
class QPushButton;
class QWidget;

namespace blattwart::test {

// The verdicts of the file click, from the handlers' home of the status texts.
inline const QString MatchText = QString::fromUtf16(blattwart::MatchText);
inline const QString MismatchText = QString::fromUtf16(blattwart::MismatchText);
inline const QString UnreadableText = QString::fromUtf16(DrawingUnreadableText);

#ifdef Q_OS_WIN
// What the Windows tests use besides C:, as the Wine runs map them (cmake/wine-run.in): a second
// drive Y: that can be written, a drive X: without a medium, and a network share that can be
// written. On another Windows machine map them alike (subst, a card reader, a share).
inline constexpr char16_t SecondDrive[] = u"y:";
inline constexpr char16_t DriveWithoutMedium[] = u"x:";
inline constexpr char16_t NetworkShare[] = u"\\\\blattwart-server\\freigabe";
// Network drives: W: mapped to NetworkShare, V: mapped to a share that is not connected.
inline constexpr char16_t MappedDrive[] = u"w:";
inline constexpr char16_t UnconnectedMappedDrive[] = u"v:";
// Whether they are there: Y:\, W:\ and the share are folders, X: and V: are drives that name
// none.
bool hasTestDrives();
#endif

// A temporary tree that a window can live in: volumes are plain folders standing in for mount
// paths, and the process's current folder is moved into it while the fixture lives.
class WindowFolders final {
public:
    WindowFolders();
    ~WindowFolders();
    WindowFolders(const WindowFolders &) = delete;
    WindowFolders &operator=(const WindowFolders &) = delete;

    QString path(const QString &relative = {}) const; // a path below the tree's root
    QString makeFolder(const QString &relative) const; // returns the path
    void makeDrawings(const QString &relative, const QStringList &names) const;
    void enter(const QString &relative) const; // makes it the process's current folder
    // Where the next window starts: the process's current folder, and on Windows the saved
    // folder too, as a first start there opens the default saved folder "C:\", which exists.
    void startIn(const QString &relative) const;

    // A drive list of "/" and the given folders of the tree (which need not exist).
    DriveSource drives(const QStringList &relativeVolumes) const;

private:
    QTemporaryDir m_dir;
    QString m_previousCurrent;
};

// While it lives, answers every message box that the program shows, as a user who reads it and
// presses its button: a modal box would otherwise stop the test. texts() are what they said.
class MessageBoxAnswerer final {
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer &) = delete;
    MessageBoxAnswerer &operator=(const MessageBoxAnswerer &) = delete;

    const QStringList &texts() const { return m_texts; }

private:
    std::unique_ptr<QObject> m_timer;
    QStringList m_texts;
};

// The child of window named name, failing the test when there is none.
QWidget *control(QWidget &window, const char *name);

// Shows the window and waits until it is exposed and active.
void showAndActivate(QWidget &window);

// What the window was at the moment it ended while it waited for a read that did not return
// (Form1::setEndWhileWaiting), where the program's process ends.
struct EndingWhileWaiting {
    bool ended = false;
    bool visible = true;
    QString savedFolder; // the settings file's dir1 and drive1 then
    QString savedDrive;
    bool readLetGo = false; // whether the read had been let go before
};

// Records into ending what window is when it ends while waiting; readLetGo() tells whether the
// read had been let go, letGo() lets it go (the test goes on where the program would end).
void recordEndingWhileWaiting(Form1 &window, EndingWhileWaiting &ending, std::function<bool()> readLetGo,
                              std::function<void()> letGo);

// The name a run gives the screenshots it keeps: "" on the offscreen platform, else the
// platform's name, and the display's DPI where a run under Wine sets one ("-windows-120dpi").
QString runSuffix();
// Saves picture as folder/stem<runSuffix()>.png, failing the test when it cannot.
void saveArtifact(const QPixmap &picture, const QString &folder, const QString &stem);

// The real window on a folder "Zeichnungen" of a temporary tree, driven as a user drives it:
// mouse clicks on the lists' entries and on the sweep button, double-clicks in Dir1. The one
// fixture of the tests that drive the whole window.
class WindowOnFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the entries in m_folder (when given) and opens the window on it.
    void openWindow(const std::vector<Entry> &entries = {});
    void openWindowOn(const QString &folder);
    // Makes the window on the process's current folder, as the program starts, with the drives
    // of m_drives, without showing it.
    void makeWindow();
    // Makes the window and shows and activates it; beforeShow, when given, sets it up first.
    void startWindow(const std::function<void(Form1 &)> &beforeShow = {});
    // Closes the window as the user closes it: its unload handler writes the settings store.
    void closeWindow();
    // The next start of the program after closeWindow(): a new window (as startWindow() makes
    // it) on the settings store as the last one left it, read from the disk as a new process
    // reads it.
    void restartWindow(const std::function<void(Form1 &)> &beforeShow = {});
    // Opens the drive list's popup and clicks the drive, as a user picks it.
    void pickDrive(const QString &driveValue);

    void clickFile(int row);
    void clickMismatch(int row);
    void pressSweep();
    void doubleClickDir(int row);
    int dirRowOf(const QString &folder) const; // -1 when Dir1 shows no row for it

    QStringList fileRows() const;
    QStringList mismatchRows() const;
    QStringList dirRows() const; // the folders' paths
    int selectedFileRow() const;
    int selectedMismatchRow() const;
    QString status() const;
    QString modelName() const;

    WindowFolders m_tree;
    QString m_folder; // <tree>/Zeichnungen
    // The drives the next window lists: the root alone unless a test sets others before it
    // starts the window (m_tree.drives(...), or systemDriveSource() for the system's).
    DriveSource m_drives = [] { return QStringList{rootDrive()}; };
    // The folder or drawing the next window is started on, as the program's argument; empty: none.
    QString m_startPlace;
    std::unique_ptr<Form1> m_window;
    QListView *m_files = nullptr;
    QListView *m_mismatches = nullptr;
    QListView *m_dirs = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_modelName = nullptr;
    QLabel *m_counter = nullptr; // StrOut
    QLabel *m_caption = nullptr; // Label2
    QPushButton *m_sweep = nullptr;
};

// Rows of the file list's model, for any list view.
QStringList listRows(const QListView *list);

} // namespace blattwart::test
