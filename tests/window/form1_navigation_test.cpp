// SPDX-License-Identifier: MIT
// The real drive list and directory list, used as a user uses them, run the navigation's chains.

#include <tests/support/windowtest.h>
#include <tests/support/testdrawings.h>

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace blattwart::test {
namespace {

const QString Unavailable = QStringLiteral("Laufwerk nicht verfügbar !");

// The drives a user picks from, in the platform's path style: the drive the window starts on,
// a second one that can be read, and one that cannot.
struct DrivesToPick {
    QString home;
    QString homeFolder;
    QStringList homeFiles;
    QString readable;
    QString readableRoot;
    QString drawingOnReadable;
    QString unreadable;
};

// The window with a log of the change notifications it raises, and its two navigation lists.
class WatchedWindow : public WindowOnFolder {
protected:
    void startWatchedWindow()
    {
        startWindow([this](Form1 &form) { form.setEventObserver(log.observer()); });
        if (HasFatalFailure())
            return;
        drives = qobject_cast<DriveList *>(control(*m_window, "Drive1"));
        dirs = qobject_cast<DirList *>(control(*m_window, "Dir1"));
        ASSERT_TRUE(drives && dirs);
    }

    EventLog log;
    DriveList *drives = nullptr;
    DirList *dirs = nullptr;
};

#ifndef Q_OS_WIN
// POSIX volumes: folders of the tree stand in for mount paths.
class Form1Navigation : public WatchedWindow {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("volA/start"), {QStringLiteral("a.drw")});
        m_tree.makeDrawings(QStringLiteral("volA/start/sub"),
                            {QStringLiteral("s.drw.10"), QStringLiteral("s.drw.2"),
                             QStringLiteral("notes.txt")});
        m_tree.makeDrawings(QStringLiteral("volA/mnt"), {QStringLiteral("m.drw")});
        m_tree.makeDrawings(QStringLiteral("volB"), {QStringLiteral("b.drw")});
        m_tree.enter(QStringLiteral("volA/start"));
        // "gone" is a volume whose folder cannot be read.
        m_drives = m_tree.drives({QStringLiteral("volA"), QStringLiteral("volA/mnt"), QStringLiteral("volB"),
                                  QStringLiteral("gone")});
        startWatchedWindow();
    }

    DrivesToPick drivesToPick() const
    {
        return {m_tree.path(QStringLiteral("volA")), m_tree.path(QStringLiteral("volA/start")), {QStringLiteral("a.drw")},
                m_tree.path(QStringLiteral("volB")), m_tree.path(QStringLiteral("volB")), QStringLiteral("b.drw"),
                m_tree.path(QStringLiteral("gone"))};
    }

    // The row of Dir1 that shows the folder name.
    int dirRow(const QString &name) const
    {
        const auto &rows = dirs->dirModel()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).name == name)
                return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }
};

TEST_F(Form1Navigation, ListsStartOnTheCurrentFolderAndAgree)
{
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/start")));
    EXPECT_EQ(m_window->driveValue(), m_tree.path(QStringLiteral("volA")));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("a.drw")});
    EXPECT_EQ(m_window->selectedFileName(), QString());
}

TEST_F(Form1Navigation, KeyboardPickOfADriveRunsTheSameChain)
{
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down); // volA -> volA/mnt
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("m.drw")});
}

TEST_F(Form1Navigation, DoubleClickOnASubfolderOpensIt)
{
    doubleClickDir(dirRow(QStringLiteral("sub")));
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"}); // the drive stays: no drive change
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/start/sub")));
    EXPECT_EQ(m_window->driveValue(), m_tree.path(QStringLiteral("volA")));
    EXPECT_EQ(fileRows(), (QStringList{QStringLiteral("s.drw.2"), QStringLiteral("s.drw.10")}));
}

// The file list shows the drawings of the directory list's pass over the folder, taken at once;
// a folder opened again is read again.
TEST_F(Form1Navigation, TheFileListTakesTheDirectoryListsPassOverTheFolderOnce)
{
    const QString sub = m_tree.path(QStringLiteral("volA/start/sub"));
    doubleClickDir(dirRow(QStringLiteral("sub")));
    EXPECT_EQ(fileRows(), (QStringList{QStringLiteral("s.drw.2"), QStringLiteral("s.drw.10")}));
    EXPECT_FALSE(dirs->takeDrawings(sub).has_value()) << "not taken by the file list";

    m_tree.makeDrawings(QStringLiteral("volA/start/sub"), {QStringLiteral("neu.drw")});
    doubleClickDir(dirRow(QStringLiteral("start")));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("a.drw")});
    doubleClickDir(dirRow(QStringLiteral("sub")));
    EXPECT_EQ(fileRows(), (QStringList{QStringLiteral("neu.drw"), QStringLiteral("s.drw.2"),
                                    QStringLiteral("s.drw.10")}));
}

TEST_F(Form1Navigation, DoubleClickOnTheChainGoesUpAndEnterOpensTheCurrentEntry)
{
    doubleClickDir(dirRow(QStringLiteral("volA")));
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"});
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA")));
    EXPECT_EQ(fileRows(), QStringList());

    // "mnt" is a volume of its own: opening it brings the drive list along.
    dirs->setFocus();
    dirs->setCurrentIndex(dirs->model()->index(dirRow(QStringLiteral("mnt")), 0));
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(log.take(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(m_window->driveValue(), m_tree.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("m.drw")});
}

TEST_F(Form1Navigation, OpeningTheOpenFolderOrSettingTheShownDriveRaisesNothing)
{
    doubleClickDir(dirRow(QStringLiteral("start")));
    m_window->setDirPath(m_tree.path(QStringLiteral("volA/start/")));
    m_window->setDriveValue(m_tree.path(QStringLiteral("volA")));
    m_window->setDirDrive(m_tree.path(QStringLiteral("volA")));
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/start")));
}

TEST_F(Form1Navigation, SingleClicksAndArrowsInTheDirectoryListOpenNothing)
{
    const QModelIndex sub = dirs->model()->index(dirRow(QStringLiteral("sub")), 0);
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualRect(sub).center());
    QTest::keyClick(dirs, Qt::Key_Up);
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("volA/start")));
}

TEST_F(Form1Navigation, DirectoryListShowsTheChainThenTheSubfolders)
{
    const auto &rows = dirs->dirModel()->rows();
    const QStringList chain = folderChain(m_tree.path(QStringLiteral("volA/start")));
    ASSERT_EQ(rows.size(), chain.size() + 1);
    for (int i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).path, chain.at(i));
        EXPECT_EQ(rows.at(i).depth, i);
        EXPECT_TRUE(rows.at(i).onChain);
    }
    EXPECT_EQ(rows.last().name, QStringLiteral("sub"));
    EXPECT_EQ(rows.last().depth, chain.size());
    EXPECT_FALSE(rows.last().onChain);
    EXPECT_EQ(dirs->currentIndex().row(), chain.size() - 1); // the open folder is highlighted
}

#else
// Windows drives: the system's drive letters, as the drive list reads them. C: holds the tree,
// Y: is a second drive, X: a drive without a medium (see hasTestDrives).
class Form1Drives : public WatchedWindow {
protected:
    void SetUp() override
    {
        if (!hasTestDrives())
            GTEST_SKIP() << "no drives Y: and X: (the Wine runs map them)";
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("start"), {QStringLiteral("a.drw")});
        m_tree.makeDrawings(QStringLiteral("start/sub"), {QStringLiteral("s.drw.10"), QStringLiteral("s.drw.2")});
        // A drawing at the second drive's root, where picking the drive leads.
        if (!QFile::exists(QStringLiteral("Y:\\y.drw")))
            writeDrawing(QStringLiteral("Y:\\y.drw"), "Y");
        m_tree.startIn(QStringLiteral("start"));
        m_drives = systemDriveSource();
        startWatchedWindow();
    }

    // Opens the drive list's popup and clicks the drive, as a user picks it.
    void userPicksDrive(const char16_t *value) { pickDrive(QString::fromUtf16(value)); }

    DrivesToPick drivesToPick() const
    {
        return {QStringLiteral("c:"), m_tree.path(QStringLiteral("start")), {QStringLiteral("a.drw")},
                QString::fromUtf16(SecondDrive), QStringLiteral("Y:\\"), QStringLiteral("y.drw"),
                QString::fromUtf16(DriveWithoutMedium)};
    }

};

TEST_F(Form1Drives, TheDriveListOffersTheDriveLettersAndTheListsAgree)
{
    const QStringList letters = drives->drives();
    for (const char16_t *drive : {u"c:", SecondDrive, DriveWithoutMedium})
        EXPECT_TRUE(letters.contains(QString::fromUtf16(drive))) << letters.join(u' ').toStdString();
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("start")));
    EXPECT_EQ(m_window->driveValue(), QStringLiteral("c:"));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("a.drw")});
}

TEST_F(Form1Drives, DoubleClicksOpenASubfolderAndTheDrivesRootOnTheSameDrive)
{
    const auto &rows = dirs->dirModel()->rows();
    doubleClickDir(int(rows.size()) - 1); // "sub"
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"}); // the drive stays: no drive change
    EXPECT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("start/sub")));
    EXPECT_EQ(fileRows(), (QStringList{QStringLiteral("s.drw.2"), QStringLiteral("s.drw.10")}));

    ASSERT_EQ(dirs->dirModel()->rows().first().path, QStringLiteral("C:\\"));
    doubleClickDir(0);
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"});
    EXPECT_EQ(m_window->dirPath(), QStringLiteral("C:\\"));
    EXPECT_EQ(m_window->driveValue(), QStringLiteral("c:"));
}

// A folder of another drive, opened from code, brings the drive list along.
TEST_F(Form1Drives, AFolderOnAnotherDriveSelectsThatDrive)
{
    m_window->setDirPath(QStringLiteral("Y:\\"));
    EXPECT_EQ(log.take(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
    EXPECT_EQ(m_window->driveValue(), QString::fromUtf16(SecondDrive));
    EXPECT_TRUE(fileRows().contains(QStringLiteral("y.drw")));
}

// A folder on the share, made for one test and removed after it (tests run side by side).
class ShareFolder final {
public:
    ShareFolder()
        : path(QString::fromUtf16(NetworkShare) + QStringLiteral("\\Zeichnungen-")
               + QString::number(QCoreApplication::applicationPid()))
    {
        EXPECT_TRUE(QDir().mkpath(path));
        writeDrawing(path + QStringLiteral("\\welle.drw"), "WELLE");
    }
    ~ShareFolder() { QDir(path).removeRecursively(); }
    ShareFolder(const ShareFolder &) = delete;
    ShareFolder &operator=(const ShareFolder &) = delete;

    const QString path;
};

// A network folder has no drive letter: its share is the top of the directory list's chain and
// the drive list's drive, so that each drive letter is a pick away.
TEST_F(Form1Drives, ANetworkFolderStartsItsChainAtTheShareAndSelectsTheShare)
{
    const QString share = QString::fromUtf16(NetworkShare);
    const ShareFolder folder;
    m_window->setDirPath(folder.path);
    EXPECT_EQ(log.take(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
    EXPECT_EQ(m_window->dirPath(), folder.path);
    EXPECT_EQ(m_window->driveValue(), share);
    EXPECT_EQ(drives->currentText(), share);
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("welle.drw")});
    const auto &rows = dirs->dirModel()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).name, share);
    EXPECT_EQ(rows.at(0).path, share);
    EXPECT_EQ(rows.at(1).path, folder.path);

    // The top of the chain opens the share's root, with its folders below it.
    doubleClickDir(0);
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"});
    EXPECT_EQ(m_window->dirPath(), share);
    EXPECT_EQ(m_window->driveValue(), share);
    const auto &shareRows = dirs->dirModel()->rows();
    EXPECT_TRUE(std::any_of(shareRows.begin(), shareRows.end(),
                            [&](const DirListModel::Row &row) { return row.path == folder.path; }));

    // The drive shown before the share, picked as a user picks it, goes there.
    userPicksDrive(u"c:");
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(m_window->dirPath(), QStringLiteral("C:\\"));
    EXPECT_EQ(m_window->driveValue(), QStringLiteral("c:"));

    // And the share stays in the list, the way back to it.
    userPicksDrive(NetworkShare);
    EXPECT_EQ(m_window->dirPath(), share);
    EXPECT_EQ(status(), QStringLiteral("Status"));

    // To look at: the window on the share's folder, and the drive list opened there.
    m_window->setDirPath(folder.path);
    const QString artifacts = QStringLiteral(BLATTWART_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(artifacts));
    EXPECT_TRUE(m_window->grab().save(artifacts + QStringLiteral("/form1-share.png")));
    drives->showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(drives->view()->window()));
    EXPECT_TRUE(drives->view()->window()->grab().save(artifacts + QStringLiteral("/form1-share-drives.png")));
    drives->hidePopup();
}

// What is saved at closing on a share is the share's folder and the share: never "\" alone.
TEST_F(Form1Drives, OnAShareTheFolderAndTheShareAreSaved)
{
    const QString share = QString::fromUtf16(NetworkShare);
    const ShareFolder folder;
    m_window->setDirPath(folder.path);
    doubleClickDir(0);
    ASSERT_EQ(m_window->dirPath(), share);
    closeWindow();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), share);
    EXPECT_EQ(storedSetting(QStringLiteral("drive1")), share);

    // The next start opens it again, with the share selected.
    restartWindow();
    EXPECT_EQ(m_window->dirPath(), share);
    EXPECT_EQ(m_window->driveValue(), share);
}

// Network drives mapped to a letter are drives like the others, with their share beside them;
// one that is not connected is refused as a drive without a medium is.
TEST_F(Form1Drives, MappedNetworkDrivesAreListedWithTheirShareAndAnUnconnectedOneIsRefused)
{
    const QString share = QString::fromUtf16(NetworkShare);
    const int mapped = int(drives->drives().indexOf(QString::fromUtf16(MappedDrive)));
    ASSERT_GE(mapped, 0) << drives->drives().join(u' ').toStdString();
    EXPECT_EQ(drives->itemText(mapped), QString(QStringLiteral("w: [") + share + QLatin1Char(']')));
    EXPECT_TRUE(drives->drives().contains(QString::fromUtf16(UnconnectedMappedDrive)));

    const ShareFolder folder;
    userPicksDrive(MappedDrive);
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(m_window->dirPath(), QStringLiteral("W:\\"));
    EXPECT_EQ(m_window->driveValue(), QString::fromUtf16(MappedDrive));
    const QString onDrive = QStringLiteral("W:") + folder.path.sliced(share.size());
    const auto &rows = dirs->dirModel()->rows();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [&](const DirListModel::Row &row) { return row.path == onDrive; }));

    userPicksDrive(UnconnectedMappedDrive);
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Drive1.Change"}));
    EXPECT_EQ(m_window->driveValue(), QString::fromUtf16(MappedDrive));
    EXPECT_EQ(m_window->dirPath(), QStringLiteral("W:\\"));
    EXPECT_EQ(status(), Unavailable);
}
#endif

#ifdef Q_OS_WIN
using Form1NativeDrives = Form1Drives;
#else
using Form1NativeDrives = Form1Navigation;
#endif

// A drive picked in the drive list's popup, as a user picks it: one that can be read moves the
// folder and the files; one that cannot (a volume whose folder is gone, an empty card reader) is
// refused, and the refusal stays in the status line when a readable drive is picked afterwards.
struct DrivePick {
    const char *Label;
    bool Readable;
    QStringList Chain;
};

void PrintTo(const DrivePick &row, std::ostream *out) { *out << row.Label; }

const DrivePick DrivePicks[] = {
    {"Readable", true, {"Drive1.Change", ">Dir1.Change"}},
    {"Unreadable", false, {"Drive1.Change", ">Drive1.Change"}},
};

class Form1DrivePick : public Form1NativeDrives, public ::testing::WithParamInterface<DrivePick> {};

TEST_P(Form1DrivePick, MovesTheListsOrIsRefused)
{
    const DrivePick &row = GetParam();
    const DrivesToPick offered = drivesToPick();
    pickDrive(row.Readable ? offered.readable : offered.unreadable);
    EXPECT_EQ(log.take(), row.Chain);
    EXPECT_EQ(m_window->driveValue(), row.Readable ? offered.readable : offered.home);
    EXPECT_EQ(m_window->dirPath(), row.Readable ? offered.readableRoot : offered.homeFolder);
    if (row.Readable) {
#ifdef Q_OS_WIN
        // Y: is one folder for the whole Windows leg: other tests write drawings there too.
        EXPECT_TRUE(fileRows().contains(offered.drawingOnReadable)) << fileRows().join(u' ').toStdString();
#else
        EXPECT_EQ(fileRows(), QStringList{offered.drawingOnReadable});
#endif
    } else
        EXPECT_EQ(fileRows(), offered.homeFiles);
    const QString told = row.Readable ? QStringLiteral("Status") : Unavailable;
    EXPECT_EQ(status(), told);

    // A readable drive afterwards moves the lists and leaves the status line as it was.
    pickDrive(offered.readable);
    EXPECT_EQ(m_window->driveValue(), offered.readable);
    EXPECT_EQ(m_window->dirPath(), offered.readableRoot);
    EXPECT_EQ(status(), told);
}

INSTANTIATE_TEST_SUITE_P(Drives, Form1DrivePick, ::testing::ValuesIn(DrivePicks),
                         [](const auto &row) { return std::string(row.param.Label); });

} // namespace
} // namespace blattwart::test
