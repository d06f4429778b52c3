// The saved folder and drive through closing and starting the window again.

#include <tests/support/windowtest.h>

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <engine/filenames.h>
#include <tests/support/testfiles.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

class Form1Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeSettings();
        folders.makeDrawings(QStringLiteral("volA/start/sub"), {QStringLiteral("s.drw")});
        folders.makeDrawings(QStringLiteral("volB/anderswo"), {QStringLiteral("b.drw")});
        folders.enter(QStringLiteral("volA/start"));
    }

    std::unique_ptr<Form1> start()
    {
        auto form = std::make_unique<Form1>(
            folders.drives({QStringLiteral("volA"), QStringLiteral("volB")}));
        form->show();
        return form;
    }

    QString vol(const char *relative) const { return folders.path(QLatin1String(relative)); }

    WindowFolders folders;
};

#ifndef Q_OS_WIN // volumes as folders of the tree; the Windows drives follow below
TEST_F(Form1Settings, FirstStartStaysOnTheCreationFolderAndClosingStoresIt)
{
    auto form = start();
    EXPECT_EQ(form->dirPath(), vol("volA/start")); // "C:\" names no folder here
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), vol("volA/start"));
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), vol("volA"));
}

TEST_F(Form1Settings, FolderAndDriveSurviveARestart)
{
    {
        auto first = start();
        auto *dirs = qobject_cast<DirList *>(control(*first, "Dir1"));
        const auto &rows = dirs->dirModel()->rows();
        dirs->openRow(int(rows.size()) - 1); // the user opens "sub"
        ASSERT_EQ(first->dirPath(), vol("volA/start/sub"));
        first->close();
    }
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), vol("volA/start/sub"));
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), vol("volA"));

    folders.enter(QStringLiteral("volB")); // the next start begins elsewhere, on another drive
    auto second = start();
    EXPECT_EQ(second->dirPath(), vol("volA/start/sub"));
    EXPECT_EQ(second->driveValue(), vol("volA"));
    ASSERT_EQ(second->fileCount(), 1);
    EXPECT_EQ(second->fileEntry(0), QStringLiteral("s.drw"));
}

// POSIX names are bytes: a folder whose name is no UTF-8 (a Latin-1 ü) is the folder of the next start as well.
TEST_F(Form1Settings, AFolderWhoseNameIsNoUtf8SurvivesARestart)
{
    const QByteArray bytes = nameToBytes(vol("volA/start")) + "/Entw\xfcrfe";
    const QString folder = nameFromBytes(bytes);
    ASSERT_EQ(::mkdir(bytes.constData(), 0755), 0);
    writeFile(folder + nameFromBytes("/Geh\xe4use.drw"), drawingBytes("GEH\xc4USE"));
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(QByteArray(bytes + "/Geh\xe4use.drw").constData());
        ::rmdir(bytes.constData());
    });
    {
        auto first = start();
        auto *dirs = qobject_cast<DirList *>(control(*first, "Dir1"));
        const auto &rows = dirs->dirModel()->rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto &r) { return r.path == folder; });
        ASSERT_NE(row, rows.end());
        dirs->openRow(int(row - rows.begin()));
        ASSERT_EQ(nameToBytes(first->dirPath()), bytes);
        first->close();
    }
    // Qt keeps a file it has read while its time and size stay; an older time makes the next
    // start read it from the disk, as a new start of the program does.
    {
        QFile file(settingsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }

    auto second = start();
    EXPECT_EQ(nameToBytes(second->dirPath()), bytes);
    ASSERT_EQ(second->fileCount(), 1);
    EXPECT_EQ(nameToBytes(second->fileEntry(0)), "Geh\xe4use.drw");
}

TEST_F(Form1Settings, AStoredFolderThatIsGoneRestoresNothing)
{
    storeSetting(QStringLiteral("dir1"), vol("weg"));
    storeSetting(QStringLiteral("drive1"), vol("volB"));
    auto form = start();
    EXPECT_EQ(form->dirPath(), vol("volA/start"));
    EXPECT_EQ(form->driveValue(), vol("volA")); // the drive is not even read
    EXPECT_EQ(control(*form, "lblStatus")->property("text").toString(), QStringLiteral("Status"));
}

TEST_F(Form1Settings, AStoredDriveOtherThanTheFoldersIsPickedAfterIt)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start/sub"));
    storeSetting(QStringLiteral("drive1"), vol("volB"));
    auto form = start();
    EXPECT_EQ(form->driveValue(), vol("volB"));
    EXPECT_EQ(form->dirPath(), vol("volB"));
}

// Only the POSIX drive list leaves volumes out.
// volB stands for a volume that the drive list does not offer by itself (a system mount): the
// window lists it all the same when its folder or its saved drive lies there.
class Form1OnAVolumeNotOffered : public Form1Settings {
protected:
    std::unique_ptr<Form1> startWithVolBNotOffered()
    {
        const QList<Drive> drives{{QStringLiteral("/"), QString(), true},
                                  {vol("volA"), QStringLiteral("A"), true},
                                  {vol("volB"), QStringLiteral("B"), false}};
        auto form = std::make_unique<Form1>([drives] { return drives; });
        form->show();
        return form;
    }

    static QStringList listedDrives(Form1 &form)
    {
        return qobject_cast<DriveList *>(control(form, "Drive1"))->drives();
    }
};

TEST_F(Form1OnAVolumeNotOffered, IsNotListedWhenNothingLiesOnIt)
{
    auto form = startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(*form), (QStringList{"/", vol("volA")}));
    EXPECT_EQ(form->driveValue(), vol("volA"));
}

TEST_F(Form1OnAVolumeNotOffered, IsListedAndSelectedWhenTheOpenFolderLiesOnIt)
{
    folders.enter(QStringLiteral("volB/anderswo"));
    auto form = startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(*form), (QStringList{"/", vol("volA"), vol("volB")}));
    EXPECT_EQ(form->driveValue(), vol("volB"));
    EXPECT_EQ(form->dirPath(), vol("volB/anderswo"));
}

TEST_F(Form1OnAVolumeNotOffered, IsListedWhenTheSavedFolderLiesOnIt)
{
    storeSetting(QStringLiteral("dir1"), vol("volB/anderswo"));
    storeSetting(QStringLiteral("drive1"), vol("volB"));
    auto form = startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(*form), (QStringList{"/", vol("volA"), vol("volB")}));
    EXPECT_EQ(form->driveValue(), vol("volB"));
    EXPECT_EQ(form->dirPath(), vol("volB/anderswo"));
    ASSERT_EQ(form->fileCount(), 1);
    EXPECT_EQ(form->fileEntry(0), QStringLiteral("b.drw"));
}

TEST_F(Form1OnAVolumeNotOffered, IsListedWhenTheSavedDriveNamesIt)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start/sub"));
    storeSetting(QStringLiteral("drive1"), vol("volB"));
    auto form = startWithVolBNotOffered();
    EXPECT_EQ(listedDrives(*form), (QStringList{"/", vol("volA"), vol("volB")}));
    EXPECT_EQ(form->driveValue(), vol("volB"));
    EXPECT_EQ(form->dirPath(), vol("volB"));
    form->close();
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), vol("volB")); // the bare mount path
}
#else
// The drive letters of the system; C: holds the tree, Y: is a second drive, X: one without a
// medium (see hasTestDrives).
class Form1SettingsOnDrives : public Form1Settings {
protected:
    void SetUp() override
    {
        if (!hasTestDrives())
            GTEST_SKIP() << "no drives Y: and X: (the Wine runs map them)";
        Form1Settings::SetUp();
    }

    static std::unique_ptr<Form1> startOnSystemDrives()
    {
        auto form = std::make_unique<Form1>();
        form->show();
        return form;
    }

    static QString status(Form1 &form) { return control(form, "lblStatus")->property("text").toString(); }
};

// The saved folder's default "C:\" is there on Windows: a first start opens it.
TEST_F(Form1SettingsOnDrives, FirstStartOpensTheDefaultFolderAndClosingStoresIt)
{
    auto form = startOnSystemDrives();
    EXPECT_EQ(form->dirPath(), QStringLiteral("C:\\"));
    EXPECT_EQ(form->driveValue(), QStringLiteral("c:"));
    form->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), QStringLiteral("C:\\"));
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), QStringLiteral("c:"));
}

TEST_F(Form1SettingsOnDrives, FolderAndDriveSurviveARestart)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start"));
    {
        auto first = startOnSystemDrives();
        ASSERT_EQ(first->dirPath(), vol("volA/start"));
        auto *dirs = qobject_cast<DirList *>(control(*first, "Dir1"));
        dirs->openRow(int(dirs->dirModel()->rows().size()) - 1); // the user opens "sub"
        ASSERT_EQ(first->dirPath(), vol("volA/start/sub"));
        first->close();
    }
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), vol("volA/start/sub"));
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), QStringLiteral("c:"));

    folders.enter(QStringLiteral("volB")); // the next start begins elsewhere
    auto second = startOnSystemDrives();
    EXPECT_EQ(second->dirPath(), vol("volA/start/sub"));
    EXPECT_EQ(second->driveValue(), QStringLiteral("c:"));
    ASSERT_EQ(second->fileCount(), 1);
    EXPECT_EQ(second->fileEntry(0), QStringLiteral("s.drw"));
}

TEST_F(Form1SettingsOnDrives, AStoredFolderThatIsGoneRestoresNothing)
{
    storeSetting(QStringLiteral("dir1"), vol("weg"));
    storeSetting(QStringLiteral("drive1"), QString::fromUtf16(SecondDrive));
    auto form = startOnSystemDrives();
    EXPECT_EQ(form->dirPath(), vol("volA/start"));
    EXPECT_EQ(form->driveValue(), QStringLiteral("c:")); // the drive is not even read
    EXPECT_EQ(status(*form), QStringLiteral("Status"));
}

TEST_F(Form1SettingsOnDrives, AStoredDriveOtherThanTheFoldersIsPickedAfterIt)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start/sub"));
    storeSetting(QStringLiteral("drive1"), QString::fromUtf16(SecondDrive));
    auto form = startOnSystemDrives();
    EXPECT_EQ(form->driveValue(), QString::fromUtf16(SecondDrive));
    EXPECT_EQ(form->dirPath(), QStringLiteral("Y:\\"));
}

// The saved drive is an empty card reader now: refused as a pick of it is; the folder stays.
TEST_F(Form1SettingsOnDrives, AStoredDriveWithoutAMediumIsRefused)
{
    storeSetting(QStringLiteral("dir1"), vol("volA/start/sub"));
    storeSetting(QStringLiteral("drive1"), QString::fromUtf16(DriveWithoutMedium));
    auto form = startOnSystemDrives();
    EXPECT_EQ(form->dirPath(), vol("volA/start/sub"));
    EXPECT_EQ(form->driveValue(), QStringLiteral("c:"));
    EXPECT_EQ(status(*form), QStringLiteral("Laufwerk nicht verfügbar !"));
}

// A network folder has no drive letter; saved, it opens again, with its share as the drive
// whatever drive letter was saved beside it, and is saved again with its share.
TEST_F(Form1SettingsOnDrives, ASavedNetworkFolderOpensAgain)
{
    const QString folder = QString::fromUtf16(NetworkShare) + QStringLiteral("\\Zeichnungen-")
        + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    writeFile(folder + QStringLiteral("\\welle.drw"), drawingBytes("WELLE"));
    storeSetting(QStringLiteral("dir1"), folder);
    storeSetting(QStringLiteral("drive1"), QStringLiteral("c:"));
    auto form = startOnSystemDrives();
    EXPECT_EQ(form->dirPath(), folder);
    EXPECT_EQ(form->driveValue(), QString::fromUtf16(NetworkShare));
    ASSERT_EQ(form->fileCount(), 1);
    EXPECT_EQ(form->fileEntry(0), QStringLiteral("welle.drw"));
    form->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), folder);
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), QString::fromUtf16(NetworkShare));
}
#endif

TEST_F(Form1Settings, ClosingUnloadsOnce)
{
    auto form = start();
    form->close();
    storeSetting(QStringLiteral("dir1"), QStringLiteral("unverändert"));
    form->show();
    form->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), QStringLiteral("unverändert"));
}

TEST_F(Form1Settings, AStoreThatCannotBeWrittenStillLetsTheWindowClose)
{
    // A folder where the settings file belongs: writing fails even for root.
    ASSERT_TRUE(QFile::remove(settingsFile()) || !QFile::exists(settingsFile()));
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    auto form = start();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QDir(settingsFile()).removeRecursively());
}

} // namespace
} // namespace blattwart::test
