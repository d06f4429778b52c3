// The saved folder and drive through closing and starting the window again.

#include <tests/support/windowtest.h>

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <engine/filenames.h>
#include <tests/support/testfiles.h>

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

#ifndef Q_OS_WIN // POSIX names are bytes
// A folder whose name is no UTF-8 (a Latin-1 ü) is the folder of the next start as well.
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
#endif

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

#ifndef Q_OS_WIN // only the POSIX drive list leaves volumes out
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
