#pragma once

#include <tests/ui/printers.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class QWidget;

namespace blattwart::test {

// Every window test binary keeps its settings in a temporary config folder, set before the
// first QSettings is made (QSettings reads the folder once per process).
QString configHome();
QString settingsFile(); // $XDG_CONFIG_HOME/Morvanske.ini
void removeSettings();
QString storedSetting(const QString &key); // in group "Optionen"; empty when absent
void storeSetting(const QString &key, const QString &value);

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

    // A drive list of "/" and the given folders of the tree (which need not exist).
    DriveSource drives(const QStringList &relativeVolumes) const;

private:
    QTemporaryDir m_dir;
    QString m_previousCurrent;
};

// Runs the window's own handlers and logs each event as "Drive1.Change", "Dir1.Change",
// "File1.Click", "cmd_check.Click" or "List1.Click", one leading '>' per level of nesting.
class EventLog final {
public:
    ControlEvents wrap(ControlEvents events);
    QStringList take(); // the entries so far; the log starts afresh

private:
    std::function<void()> logged(const char *name, std::function<void()> handler);
    int m_depth = 0;
    QStringList m_entries;
};

// The child of window named name, failing the test when there is none.
QWidget *control(QWidget &window, const char *name);

// Shows the window and waits until it is exposed and active.
void showAndActivate(QWidget &window);

} // namespace blattwart::test
