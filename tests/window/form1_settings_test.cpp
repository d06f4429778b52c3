// SPDX-License-Identifier: MIT
// The saved folder and drive through closing and starting the window again, on the real
// settings store and the real file system: what the start-up handlers' own tests (on a store
// in memory, in both path styles) cannot see.

#include <tests/support/windowtest.h>

#include <ui/drivelist.h>
#include <ui/form1.h>
#include <ui/terminationclose.h>

#include <engine/filenames.h>
#include <tests/support/testdrawings.h>
#include <tests/support/testfiles.h>
#include <tests/support/watchdog.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>

#include <cstring>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

class Form1Settings : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("volA/start/sub"), {QStringLiteral("s.drw")});
        m_tree.makeDrawings(QStringLiteral("volB/anderswo"), {QStringLiteral("b.drw")});
        m_tree.enter(QStringLiteral("volA/start"));
#ifdef Q_OS_WIN
        m_drives = systemDriveSource(); // the tree lies on drive C:
#else
        m_drives = m_tree.drives({QStringLiteral("volA"), QStringLiteral("volB")});
#endif
    }

    QString vol(const char *relative) const { return m_tree.path(QLatin1String(relative)); }

    // What the platform's path style makes of the tree: the folder a first start shows (the
    // saved folder's default "C:\" names a folder on Windows, none on POSIX, where the window
    // stays on the folder it was started in), and the drive value of the tree's folders (their
    // drive letter, their volume).
    struct NativeStyle {
        QString firstStartFolder;
        QString treeDrive;
    };
    NativeStyle native() const
    {
#ifdef Q_OS_WIN
        return {QStringLiteral("C:\\"), QStringLiteral("c:")};
#else
        return {vol("volA/start"), vol("volA")};
#endif
    }
};

// Nothing stored.
TEST_F(Form1Settings, FirstStartOpensTheDefaultFolderWhereItIsOneAndClosingStoresWhatItShows)
{
    startWindow();
    EXPECT_EQ(m_window->dirPath(), native().firstStartFolder);
    EXPECT_EQ(m_window->driveValue(), native().treeDrive);
    closeWindow();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), native().firstStartFolder);
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), native().treeDrive);
}

TEST_F(Form1Settings, FolderAndDriveSurviveARestart)
{
    const QString sub = vol("volA/start/sub");
    m_tree.startIn(QStringLiteral("volA/start"));
    startWindow();
    ASSERT_EQ(m_window->dirPath(), vol("volA/start"));
    doubleClickDir(dirRowOf(sub)); // the user opens "sub"
    ASSERT_EQ(m_window->dirPath(), sub);
    closeWindow();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), sub);
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), native().treeDrive);

    m_tree.enter(QStringLiteral("volB")); // the next start begins elsewhere, on another drive
    restartWindow();
    EXPECT_EQ(m_window->dirPath(), sub);
    EXPECT_EQ(m_window->driveValue(), native().treeDrive);
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("s.drw")});
}

#ifndef Q_OS_WIN // volumes as folders of the tree; the Windows drives follow below
// POSIX names are bytes: a folder whose name is no UTF-8 (a Latin-1 ü) is the folder of the next start as well.
TEST_F(Form1Settings, AFolderWhoseNameIsNoUtf8SurvivesARestart)
{
    const QByteArray bytes = nameToBytes(vol("volA/start")) + "/Entw\xfcrfe";
    const QString folder = nameFromBytes(bytes);
    ASSERT_EQ(::mkdir(bytes.constData(), 0755), 0);
    writeDrawing(folder + nameFromBytes("/Geh\xe4use.drw"), "GEH\xc4USE");
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(QByteArray(bytes + "/Geh\xe4use.drw").constData());
        ::rmdir(bytes.constData());
    });
    startWindow();
    doubleClickDir(dirRowOf(folder));
    ASSERT_EQ(nameToBytes(m_window->dirPath()), bytes);
    closeWindow();

    restartWindow();
    EXPECT_EQ(nameToBytes(m_window->dirPath()), bytes);
    ASSERT_EQ(m_window->fileCount(), 1);
    EXPECT_EQ(nameToBytes(m_window->fileEntry(0)), "Geh\xe4use.drw");
}

// Only the POSIX drive list leaves volumes out.
// volB stands for a volume that the drive list does not offer by itself (a system mount): the
// window lists it all the same when its folder or its saved drive lies there.
class Form1OnAVolumeNotOffered : public Form1Settings {
protected:
    void startWithVolBNotOffered()
    {
        const QList<Drive> drives{{QStringLiteral("/"), QString(), true},
                                  {vol("volA"), QStringLiteral("A"), true},
                                  {vol("volB"), QStringLiteral("B"), false}};
        m_drives = [drives] { return drives; };
        startWindow();
    }

    QStringList listedDrives() const { return qobject_cast<DriveList *>(control(*m_window, "Drive1"))->drives(); }
};

TEST_F(Form1OnAVolumeNotOffered, IsNotListedWhenNothingLiesOnIt)
{
    startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(), (QStringList{"/", vol("volA")}));
    EXPECT_EQ(m_window->driveValue(), vol("volA"));
}

// Where the window starts on volB, or what it finds saved there, and where it ends.
struct OnVolB {
    const char *Label;
    const char *StartFolder; // the process's current folder
    const char *SavedFolder; // null: nothing saved
    const char *SavedDrive;
    const char *EndFolder;
    QStringList EndFiles;
};

void PrintTo(const OnVolB &row, std::ostream *out) { *out << row.Label; }

const OnVolB OnVolBRows[] = {
    {"OpenFolderLiesOnIt", "volB/anderswo", nullptr, nullptr, "volB/anderswo", {"b.drw"}},
    {"SavedFolderLiesOnIt", "volA/start", "volB/anderswo", "volB", "volB/anderswo", {"b.drw"}},
    // The saved drive is picked after the saved folder, which lies on volA: volB's root opens.
    {"SavedDriveNamesIt", "volA/start", "volA/start/sub", "volB", "volB", {}},
};

class Form1OnVolB : public Form1OnAVolumeNotOffered, public ::testing::WithParamInterface<OnVolB> {};

TEST_P(Form1OnVolB, IsListedAndSelectedAndClosingStoresItsBareMountPath)
{
    const OnVolB &row = GetParam();
    m_tree.enter(QLatin1String(row.StartFolder));
    if (row.SavedFolder) {
        storeSetting(QStringLiteral("dir1"), vol(row.SavedFolder));
        storeSetting(QStringLiteral("drive1"), vol(row.SavedDrive));
    }
    startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(), (QStringList{"/", vol("volA"), vol("volB")}));
    EXPECT_EQ(m_window->driveValue(), vol("volB"));
    EXPECT_EQ(m_window->dirPath(), vol(row.EndFolder));
    EXPECT_EQ(fileRows(), row.EndFiles);
    closeWindow();
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), vol("volB"));
}

INSTANTIATE_TEST_SUITE_P(Starts, Form1OnVolB, ::testing::ValuesIn(OnVolBRows),
                         [](const auto &row) { return std::string(row.param.Label); });
#else
// The drive letters of the system; C: holds the tree, Y: is a second drive, X: one without a
// medium, and a network share (see hasTestDrives).
class Form1SettingsOnDrives : public Form1Settings {
protected:
    void SetUp() override
    {
        if (!hasTestDrives())
            GTEST_SKIP() << "no drives Y: and X: (the Wine runs map them)";
        Form1Settings::SetUp();
    }
};

// A network folder has no drive letter; saved, it opens again, with its share as the drive
// whatever drive letter was saved beside it, and is saved again with its share.
TEST_F(Form1SettingsOnDrives, ASavedNetworkFolderOpensAgain)
{
    const QString folder = QString::fromUtf16(NetworkShare) + QStringLiteral("\\Zeichnungen-")
        + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    writeDrawing(folder + QStringLiteral("\\welle.drw"), "WELLE");
    storeSetting(QStringLiteral("dir1"), folder);
    storeSetting(QStringLiteral("drive1"), QStringLiteral("c:"));
    startWindow();
    EXPECT_EQ(m_window->dirPath(), folder);
    EXPECT_EQ(m_window->driveValue(), QString::fromUtf16(NetworkShare));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("welle.drw")});
    closeWindow();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), folder);
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), QString::fromUtf16(NetworkShare));
}

// A Morvanske.ini written by hand, or by a deployment script, with single backslashes as
// Windows paths are written: read as it stands, and written back in the store's own form.
TEST_F(Form1SettingsOnDrives, AHandWrittenFolderWithSingleBackslashesOpens)
{
    const QString share = QString::fromUtf16(NetworkShare) + QStringLiteral("\\Hand-")
        + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(share));
    const auto removeShare = qScopeGuard([&] { QDir(share).removeRecursively(); });
    for (const QString &folder : {vol("volA/start/sub"), share}) {
        SCOPED_TRACE(folder.toStdString());
        ASSERT_TRUE(folder.contains(QLatin1Char('\\')));
        writeFile(settingsFile(), "[Optionen]\r\ndir1=" + folder.toUtf8() + "\r\ndrive1=c:\r\n");
        startWindow();
        EXPECT_EQ(m_window->dirPath(), folder);
        EXPECT_EQ(status(), QStringLiteral("Status"));
        closeWindow();
        EXPECT_EQ(storedSetting(QStringLiteral("dir1")), folder); // through QSettings: escaped
    }
}
#endif

#ifdef Q_OS_WIN
// Logging off: Windows sends WM_ENDSESSION to the window and ends the program once it is
// answered. The window is closed by then, its folder saved, without a message box to answer.
TEST_F(Form1Settings, TheEndOfTheSessionClosesTheWindowWithItsSettingsSaved)
{
    startWindow();
    closeOnTermination(m_window.get());
    removeSettings();
    const QString folder = m_window->dirPath();
    // Through the thread's queue, where the offscreen platform of these tests gets it as well;
    // the native filters see it as they see it sent to a window of the windows platform.
    ASSERT_TRUE(::PostThreadMessageW(::GetCurrentThreadId(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF));
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), folder);
}
#endif

TEST_F(Form1Settings, ClosingUnloadsOnce)
{
    startWindow();
    closeWindow();
    storeSetting(QStringLiteral("dir1"), QStringLiteral("unverändert"));
    m_window->show();
    m_window->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), QStringLiteral("unverändert"));
}

// ----- what stands where the settings file belongs -----

// What lies at a path, as exactly as a test can tell: the entry itself, not what a link leads to.
struct EntrySnapshot {
    bool exists = false;
    bool isLink = false;
    QString linkTarget;
    bool isDir = false;
    QByteArray contents; // of a regular file
#ifndef Q_OS_WIN
    mode_t mode = 0;
    dev_t device = 0;
#endif
    bool operator==(const EntrySnapshot &) const = default;
};

void PrintTo(const EntrySnapshot &entry, std::ostream *out)
{
    *out << (entry.exists ? "exists" : "missing") << (entry.isLink ? " link to " : "")
         << entry.linkTarget.toStdString() << (entry.isDir ? " folder" : "") << " "
         << entry.contents.size() << " bytes";
#ifndef Q_OS_WIN
    *out << " mode " << std::oct << entry.mode << std::dec << " device " << entry.device;
#endif
}

EntrySnapshot snapshot(const QString &path)
{
    EntrySnapshot entry;
    const QFileInfo info(path);
    entry.exists = info.exists() || info.isSymLink();
    entry.isLink = info.isSymLink();
    entry.linkTarget = info.isSymLink() ? info.symLinkTarget() : QString();
    entry.isDir = !info.isSymLink() && info.isDir();
#ifndef Q_OS_WIN
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        entry.mode = st.st_mode;
        entry.device = st.st_rdev;
    }
    if (S_ISREG(st.st_mode)) {
#else
    if (info.isFile() && !info.isSymLink()) {
#endif
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            entry.contents = file.readAll();
    }
    return entry;
}

QByteArray oversizeSettings(const QString &folder)
{
    QByteArray bytes = "[Optionen]\ndir1=" + QFile::encodeName(folder) + "\n";
    while (bytes.size() <= 100 * 1024)
        bytes += "; " + QByteArray(78, 'x') + "\n";
    return bytes;
}

struct StoreInPlace {
    const char *Label;
    // Makes what stands at ini; other is a free path beside it for a link's target. False:
    // the system refused (no device nodes without the right), the row is skipped.
    bool (*Make)(const QString &ini, const QString &other, const QString &savedFolder);
    const char *Reason; // what the message at closing gives as the reason; null: none is shown
    bool Unreadable;    // the start says so in the status line
};

void PrintTo(const StoreInPlace &row, std::ostream *out) { *out << row.Label; }

bool makeFolder(const QString &path, const QString &, const QString &) { return QDir().mkpath(path); }

bool makeOversize(const QString &path, const QString &, const QString &saved)
{
    writeFile(path, oversizeSettings(saved));
    return true;
}

#ifndef Q_OS_WIN
bool link(const QString &target, const QString &path)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// A node of the same kind as /dev/null, made in the test's own folder; the real /dev is never
// touched.
bool makeDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

bool makeFifo(const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; }
#endif

const StoreInPlace StoresInPlace[] = {
    {"FolderInPlace", makeFolder, "ein Ordner, keine Datei", true},
    {"OversizeFile", makeOversize, "größer als 64 KiB", true},
#ifndef Q_OS_WIN
    {"DeviceInPlace", [](const QString &ini, const QString &, const QString &) { return makeDevice(ini); },
     "ein Gerät, keine Datei", true},
    {"LinkToDevice",
     [](const QString &ini, const QString &other, const QString &) { return makeDevice(other) && link(other, ini); },
     "eine Verknüpfung auf ein Gerät", true},
    {"FifoInPlace", [](const QString &ini, const QString &, const QString &) { return makeFifo(ini); },
     "eine benannte Pipe (FIFO), keine Datei", true},
    {"LinkToFifo",
     [](const QString &ini, const QString &other, const QString &) { return makeFifo(other) && link(other, ini); },
     "eine Verknüpfung auf eine benannte Pipe (FIFO)", true},
    {"DanglingLink", [](const QString &ini, const QString &other, const QString &) { return link(other, ini); },
     "eine Verknüpfung, deren Ziel fehlt", true},
    {"LinkToFolder",
     [](const QString &ini, const QString &other, const QString &) { return QDir().mkpath(other) && link(other, ini); },
     "eine Verknüpfung auf einen Ordner", true},
    {"LinkLoop", [](const QString &ini, const QString &, const QString &) { return link(ini, ini); },
     "eine Verknüpfung im Kreis", true},
#endif
};

class Form1StoreInPlace : public Form1Settings, public ::testing::WithParamInterface<StoreInPlace> {
protected:
    void TearDown() override
    {
        // Gone before the next test's set-up writes the settings through QSettings.
        for (const QString &path : {settingsFile(), other()}) {
            QFile::remove(path);
            QDir(path).removeRecursively();
        }
        Form1Settings::TearDown();
    }
    static QString other() { return configHome() + QStringLiteral("/anderswo"); }
};

// The start does not wait on it and says that the settings were not read; the closing leaves
// it exactly as it was, tells the user why in a box, and ends all the same.
TEST_P(Form1StoreInPlace, IsLeftAsItIsAndTheUserIsTold)
{
    const StoreInPlace &row = GetParam();
    // A FIFO or device that the store opened by mistake would never answer: fail within
    // seconds rather than at ctest's timeout.
    const Watchdog watchdog(20, "a start and closing on what stands at the settings file");
    removeSettings();
    ASSERT_TRUE(QFile::remove(settingsFile()) || !QFile::exists(settingsFile()));
    if (!row.Make(settingsFile(), other(), vol("volA/start/sub")))
        GTEST_SKIP() << "the system refused to make it: " << std::strerror(errno);
    const EntrySnapshot before = snapshot(settingsFile());
    const EntrySnapshot targetBefore = snapshot(other());

    ::testing::internal::CaptureStderr();
    startWindow();
#ifdef Q_OS_WIN
    EXPECT_EQ(m_window->dirPath(), QStringLiteral("C:\\")); // the default, which names a folder here
#else
    EXPECT_EQ(m_window->dirPath(), vol("volA/start")); // nothing restored
#endif
    EXPECT_EQ(status(),
              row.Unreadable ? u"Einstellungen nicht lesbar !"_qs : u"Status"_qs);
    {
        const MessageBoxAnswerer user;
        m_window->close();
        ASSERT_EQ(user.texts().size(), 1);
        const QString text = user.texts().first();
        EXPECT_TRUE(text.startsWith(u"Die Einstellungen konnten nicht gespeichert werden."_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Datei: "_qs + settingsFile())) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Grund: "_qs + QString::fromUtf8(row.Reason))) << text.toStdString();
    }
    const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(err.contains(settingsFile())) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(row.Reason))) << err.toStdString();

    EXPECT_EQ(snapshot(settingsFile()), before);
    EXPECT_EQ(snapshot(other()), targetBefore);
}

INSTANTIATE_TEST_SUITE_P(Stores, Form1StoreInPlace, ::testing::ValuesIn(StoresInPlace),
                         [](const auto &row) { return std::string(row.param.Label); });

#ifndef Q_OS_WIN
// A dotfile kept elsewhere and linked into place keeps working: read through the link, and the
// closing writes the file it leads to; the link stays.
TEST_F(Form1Settings, ALinkToARegularFileIsReadAndItsTargetWritten)
{
    const QString target = configHome() + QStringLiteral("/dotfiles/Morvanske.ini");
    ASSERT_TRUE(QDir().mkpath(configHome() + QStringLiteral("/dotfiles")));
    writeFile(target, "[Optionen]\ndir1=" + QFile::encodeName(vol("volA/start/sub")) + "\ndrive1="
                          + QFile::encodeName(vol("volA")) + "\n");
    QFile::remove(settingsFile());
    ASSERT_TRUE(QFile::link(target, settingsFile()));
    const auto removeLink = qScopeGuard([&] {
        QFile::remove(settingsFile());
        QDir(configHome() + QStringLiteral("/dotfiles")).removeRecursively();
    });

    startWindow();
    EXPECT_EQ(m_window->dirPath(), vol("volA/start/sub"));
    EXPECT_EQ(status(), u"Status"_qs);
    m_window->setDirPath(vol("volA/start"));
    {
        const MessageBoxAnswerer user;
        m_window->close();
        EXPECT_TRUE(user.texts().isEmpty());
    }

    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());
    EXPECT_EQ(QFileInfo(settingsFile()).symLinkTarget(), target);
    QSettings written(target, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("Optionen/dir1")).toString(), vol("volA/start"));
}

// As a user who may read the configuration folder but not write in it.
TEST_F(Form1Settings, AReadOnlyConfigurationFolderIsToldAtClosing)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start/sub"));
    const QByteArray folder = QFile::encodeName(configHome());
    struct stat st {};
    ASSERT_EQ(::stat(folder.constData(), &st), 0);
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(settingsFile()).constData(), 0644), 0);
    const auto restore = qScopeGuard([&] { ::chmod(folder.constData(), st.st_mode & 07777); });
    const EntrySnapshot before = snapshot(settingsFile());
    QStringList told;
    {
        const ActingUnprivileged nobody;
        if (!nobody.ok())
            GTEST_SKIP() << "cannot act as the unprivileged user";
        if (::access(folder.constData(), R_OK | X_OK) != 0)
            GTEST_SKIP() << "the unprivileged user cannot enter " << folder.constData();
        startWindow();
        EXPECT_NE(status(), u"Einstellungen nicht lesbar !"_qs);
        const MessageBoxAnswerer user;
        ::testing::internal::CaptureStderr();
        m_window->close();
        ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(m_window->isVisible());
        told = user.texts();
    }
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().contains(u"Grund: keine Schreibberechtigung im Ordner "_qs + configHome()))
        << told.first().toStdString();
    EXPECT_EQ(snapshot(settingsFile()), before);
}
#endif

// Damaged contents are not a store that cannot be read: written anew without a word.
TEST_F(Form1Settings, ARegularFileIsWrittenWithoutAMessage)
{
    startWindow();
    const MessageBoxAnswerer user;
    m_window->close();
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), m_window->dirPath());
}

} // namespace
} // namespace blattwart::test
