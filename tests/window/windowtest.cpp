/*
 * Keeps window tests away from the user's settings and folders, and records the order of the
 * window's events. A global test environment points XDG_CONFIG_HOME at a temporary folder before
 * the first test, and the settings helpers then open the same INI store inside it. The folder
 * helpers build paths below one temporary root, and the event log wraps handlers so that nested
 * calls can be compared as text.
 */
#include "windowtest.h"

#include <tests/support/testfiles.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

namespace blattwart::test {

namespace {

// Set up once per binary, before any test makes a window (and with it a QSettings).
class ConfigHomeEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Registered during static initialisation, so a test binary needs no code of its own for it.
// GoogleTest owns the object and deletes it; this pointer only lets configHome() reach the folder.
ConfigHomeEnvironment *const environment = static_cast<ConfigHomeEnvironment *>(
    ::testing::AddGlobalTestEnvironment(new ConfigHomeEnvironment));

} // namespace

QString configHome()
{
    return environment->path();
}

// The empty application name used below makes QSettings write the organisation's own file, which
// is this one.
QString settingsFile()
{
    return configHome() + QStringLiteral("/Morvanske.ini");
}

void removeSettings()
{
    // Through QSettings, which keeps the files it read in a cache of its own.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvanske"), QString());
    settings.clear();
    settings.sync();
}

QString storedSetting(const QString &key)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvanske"), QString());
    // A missing key and a stored empty text both come back as an empty string.
    return settings.value(QStringLiteral("Optionen/") + key).toString();
}

void storeSetting(const QString &key, const QString &value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvanske"), QString());
    settings.setValue(QStringLiteral("Optionen/") + key, value);
    // Writes the value out now instead of at some later point, so the window or a test reading the
    // file finds it.
    settings.sync();
}

WindowFolders::WindowFolders()
    : m_previousCurrent(QDir::currentPath())
{
    EXPECT_TRUE(m_dir.isValid());
}

WindowFolders::~WindowFolders()
{
    // Leaves the temporary tree before m_dir, destroyed after this body, removes it.
    QDir::setCurrent(m_previousCurrent);
}

QString WindowFolders::path(const QString &relative) const
{
    // The canonical path: the lists show what the file system reports as the current folder.
    const QString root = QDir(m_dir.path()).canonicalPath();
    return relative.isEmpty() ? root : root + QLatin1Char('/') + relative;
}

// Creates missing parents too and accepts a folder that exists. On failure the test is marked
// failed, but the path is still returned.
QString WindowFolders::makeFolder(const QString &relative) const
{
    EXPECT_TRUE(QDir().mkpath(path(relative))) << relative.toStdString();
    return path(relative);
}

// Each drawing names the model its own file name stands for: part1.drw.9 gets "part1", the text
// before the first dot.
void WindowFolders::makeDrawings(const QString &relative, const QStringList &names) const
{
    makeFolder(relative);
    for (const QString &name : names)
        writeFile(path(relative) + QLatin1Char('/') + name, drawingBytes(name.section(QLatin1Char('.'), 0, 0).toLatin1()));
}

void WindowFolders::enter(const QString &relative) const
{
    ASSERT_TRUE(QDir::setCurrent(path(relative))) << relative.toStdString();
}

DriveSource WindowFolders::drives(const QStringList &relativeVolumes) const
{
    QStringList volumes{QStringLiteral("/")};
    for (const QString &relative : relativeVolumes)
        volumes.append(path(relative));
    // The list is captured by value, so the source stays usable after this object is gone.
    return [volumes] { return volumes; };
}

ControlEvents EventLog::wrap(ControlEvents events)
{
    return {logged("Drive1.Change", std::move(events.driveChange)),
            logged("Dir1.Change", std::move(events.folderChange)),
            logged("File1.Click", std::move(events.fileClick)),
            logged("cmd_check.Click", std::move(events.sweepClick)),
            logged("List1.Click", std::move(events.mismatchClick))};
}

// The entry is added before the handler runs, so an outer event precedes those it causes: a drive
// change that changes the folder gives "Drive1.Change", then ">Dir1.Change". An empty handler is
// only logged. The returned function holds this log's address, so the log must outlive it.
std::function<void()> EventLog::logged(const char *name, std::function<void()> handler)
{
    return [this, name, handler = std::move(handler)] {
        m_entries.append(QString(m_depth, QLatin1Char('>')) + QLatin1String(name));
        ++m_depth;
        if (handler)
            handler();
        --m_depth;
    };
}

QStringList EventLog::take()
{
    return std::exchange(m_entries, {});
}

// Looks at direct children only. When there is none the test goes on and gets null.
QWidget *control(QWidget &window, const char *name)
{
    auto *widget = window.findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void showAndActivate(QWidget &window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // activateWindow() is only a request to the window system; this sets the active window within
    // Qt itself.
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace blattwart::test
