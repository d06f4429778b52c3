// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>
#include <tests/support/world.h>

#include <handlers/drives.h>
#include <handlers/handlers.h>

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>
#include <QHash>

#include <gtest/gtest.h>

#include <tuple>

namespace blattwart::test {
namespace {

// Checks how a change in one of the drive, directory and file lists carries over to the others
// when the handlers run. A table of single causes runs in both path styles, each time on a fresh
// World that supplies the drives, folders, listings and a log of the roots probed. Further tests
// follow longer sequences, a network share and nested POSIX volumes. Logs accumulate, so tests
// clear them after setup steps whose traces they do not want to compare. This text is the refusal
// expected when a drive's root cannot be read.
const QString message = QString::fromUtf16(DriveUnavailableText);

using Field = QString World::*;

// One cause of a chain, the notifications it must raise, and where the lists must end.
struct ChainRow {
    const char *name;
    // A plain function pointer, so the lambdas in the table may not capture; they take their paths
    // from the World passed in.
    void (*act)(FakeControls &, const World &);
    // One ">" in front for each notification inside which this one was raised.
    QStringList notifications;
    // A pointer to a World member instead of a path: the table is built once, while the paths
    // differ by style and are looked up in the World of the running test.
    Field dir;
    Field drive;
    std::vector<Field> fileFolders;  // every folder the file list is given, in order
    std::vector<Field> probedDrives; // whose root probes are asked, in order
    int messages;                    // how often the status line gets the refusal
};

void PrintTo(const ChainRow &row, std::ostream *os) { *os << row.name; }

// Two chains are worth tracing. For a drive that cannot be read, its probe fails, the message is
// shown and the drive list is set back by the open folder; that nested change probes driveA and
// finds the folder already there, so Dir1 stays silent. For a folder on another drive, the folder
// change moves the drive list, and the nested drive change probes driveB but leaves folderB open
// instead of going to its root. Rows with no notifications set what is already shown.
const ChainRow chainRows[] = {
    {"UserPicksAReadableDrive",
     [](FakeControls &c, const World &w) { c.userPicksDrive(w.driveB); },
     {"Drive1.Change", ">Dir1.Change"},
     &World::rootB, &World::driveB, {&World::rootB}, {&World::driveB}, 0},
    {"UserOpensASubfolder",
     [](FakeControls &c, const World &w) { c.userOpensFolder(w.sub); },
     {"Dir1.Change"},
     &World::sub, &World::driveA, {&World::sub}, {}, 0},
    {"UserOpensTheRoot",
     [](FakeControls &c, const World &w) { c.userOpensFolder(w.rootA); },
     {"Dir1.Change"},
     &World::rootA, &World::driveA, {&World::rootA}, {}, 0},
    {"UserPicksADriveThatCannotBeRead",
     [](FakeControls &c, const World &w) { c.userPicksDrive(w.driveBad); },
     {"Drive1.Change", ">Drive1.Change"},
     &World::home, &World::driveA, {}, {&World::driveBad, &World::driveA}, 1},
    {"RestoreToAFolderOnAnotherDrive",
     [](FakeControls &c, const World &w) { c.setDirPath(w.folderB); },
     {"Dir1.Change", ">Drive1.Change"},
     &World::folderB, &World::driveB, {&World::folderB}, {&World::driveB}, 0},
    {"RestoreToAFolderOnTheSameDrive",
     [](FakeControls &c, const World &w) { c.setDirPath(w.sub); },
     {"Dir1.Change"},
     &World::sub, &World::driveA, {&World::sub}, {}, 0},
    {"UserPicksTheDriveAlreadyShown",
     [](FakeControls &c, const World &w) { c.userPicksDrive(w.driveA); },
     {}, &World::home, &World::driveA, {}, {}, 0},
    {"SetToTheFolderAlreadyShown",
     [](FakeControls &c, const World &w) { c.setDirPath(w.home); },
     {}, &World::home, &World::driveA, {}, {}, 0},
    {"DriveSetToTheShownDriveByAWholeFolderPath",
     [](FakeControls &c, const World &w) { c.setDriveValue(w.sub); },
     {}, &World::home, &World::driveA, {}, {}, 0},
};

class ChainTest : public ::testing::TestWithParam<std::tuple<PathStyle, ChainRow>> {};

TEST_P(ChainTest, RaisesItsNotificationsAndEndsWithTheListsInStep)
{
    const auto &[style, row] = GetParam();
    World world(style);
    auto controls = world.controls();
    // Entry 1 differs from both "none" (-1) and the first entry, so a kept selection can be told
    // from a reset one.
    controls->selectFile(1);
    // Drops whatever was asked before the action, leaving only the probes of the chain itself.
    world.probeQueries.clear();

    row.act(*controls, world);

    EXPECT_EQ(controls->notifications(), row.notifications);
    EXPECT_EQ(controls->dirPath(), world.*row.dir);
    EXPECT_EQ(controls->driveValue(), world.*row.drive);
    QStringList fileFolders;
    for (Field f : row.fileFolders)
        fileFolders.append(world.*f);
    // The history also catches a folder given twice or a detour on the way, which the final state
    // would hide.
    EXPECT_EQ(controls->fileFolderHistory(), fileFolders);
    EXPECT_EQ(controls->fileFolder(), world.*row.dir);
    EXPECT_EQ(controls->fileEntries(), world.listings.value(world.*row.dir));
    // A file list left alone keeps its selection; a new folder starts with none.
    EXPECT_EQ(controls->selectedFileIndex(), fileFolders.isEmpty() ? 1 : -1);
    QStringList probes;
    for (Field f : row.probedDrives)
        probes.append(rootProbe(world.*f, style));
    // Compares order as well as content: the refused drive is asked before the one returned to. An
    // empty list means the chain ran without a probe.
    EXPECT_EQ(world.probeQueries, probes);
    // Makes as many copies as messages are expected; with 0 the list is empty, so the status line
    // must not have been written at all.
    EXPECT_EQ(controls->statusHistory(), QStringList(row.messages, message));
    EXPECT_EQ(controls->status(), row.messages ? message : QStringLiteral("Status"));
}

// Two styles by nine rows give 18 tests.
INSTANTIATE_TEST_SUITE_P(
    BothStyles, ChainTest,
    ::testing::Combine(::testing::Values(PathStyle::Windows, PathStyle::Posix),
                       ::testing::ValuesIn(chainRows)),
    [](const ::testing::TestParamInfo<ChainTest::ParamType> &p) {
        // The row name enters the test name, so it must be unique in the table and hold only
        // letters, digits and underscores.
        return std::string(std::get<0>(p.param) == PathStyle::Windows ? "Windows_" : "Posix_")
            + std::get<1>(p.param).name;
    });

class NavigationTest : public ::testing::TestWithParam<PathStyle> {};

TEST_P(NavigationTest, ItsOwnDriveGoneAndAnotherUnreadablePickedEndsOnItsOwnDriveWithTwoMessages)
{
    World world(GetParam());
    auto controls = world.controls();
    // Done once the controls already show this drive, as if its medium went away while the folder
    // was open.
    world.makeUnreadable(world.driveA);
    world.probeQueries.clear();

    // The refusal of driveBad sets the drive list back by the home folder, which raises the nested
    // change. That run finds driveA unreadable too, reports it and sets the same text again; since
    // driveA is already selected, no change follows and the chain ends.
    controls->userPicksDrive(world.driveBad);

    const QStringList chain{"Drive1.Change", ">Drive1.Change"};
    EXPECT_EQ(controls->notifications(), chain);
    EXPECT_EQ(controls->driveValue(), world.driveA);
    EXPECT_EQ(controls->dirPath(), world.home);
    EXPECT_EQ(controls->fileFolder(), world.home);
    // Without a Dir1.Change the file list is given no folder, and home stays shown although its
    // drive is gone.
    EXPECT_TRUE(controls->fileFolderHistory().isEmpty());
    EXPECT_EQ(controls->statusHistory(), QStringList({message, message}));
    // The outer run and the nested one each ask for their drive.
    EXPECT_EQ(world.probeQueries, QStringList({rootProbe(world.driveBad, world.style),
                                               rootProbe(world.driveA, world.style)}));
    // The nested run sets the drive list to the drive it already shows: no third run.
    EXPECT_EQ(controls->driveTextHistory(), QStringList({world.driveBad, world.home, world.home}));
}

// The folder is opened as any other, and the status line says that it cannot be read; the
// message stays, as the drive message does, until a command writes the status line.
TEST_P(NavigationTest, AFolderThatCannotBeReadIsOpenedEmptyAndSaidSo)
{
    World world(GetParam());
    auto controls = world.controls();
    // Marks the folder itself in the controls; the drive is not touched and stays selected.
    controls->makeUnreadable(world.sub);

    controls->userOpensFolder(world.sub);

    EXPECT_EQ(controls->notifications(), QStringList({"Dir1.Change"}));
    EXPECT_EQ(controls->dirPath(), world.sub);
    EXPECT_EQ(controls->driveValue(), world.driveA);
    EXPECT_EQ(controls->fileFolder(), world.sub);
    EXPECT_TRUE(controls->fileEntries().isEmpty());
    EXPECT_EQ(controls->statusHistory(), QStringList({QString::fromUtf16(FolderUnreadableText)}));

    controls->clearLogs();
    controls->userOpensFolder(world.home);
    EXPECT_EQ(controls->dirPath(), world.home);
    // An empty history beside the old text shows that opening the readable folder wrote nothing,
    // rather than writing the same text again.
    EXPECT_TRUE(controls->statusHistory().isEmpty());
    EXPECT_EQ(controls->status(), QString::fromUtf16(FolderUnreadableText));
}

TEST_P(NavigationTest, TheRefusalStaysInTheStatusLineAfterALaterGoodDriveChange)
{
    World world(GetParam());
    auto controls = world.controls();
    controls->userPicksDrive(world.driveBad);
    // Fatal, because without the message on screen the rest would prove nothing about its staying.
    ASSERT_EQ(controls->status(), message);
    controls->clearLogs();

    controls->userPicksDrive(world.driveB);

    EXPECT_EQ(controls->dirPath(), world.rootB);
    EXPECT_EQ(controls->driveValue(), world.driveB);
    EXPECT_EQ(controls->fileFolder(), world.rootB);
    EXPECT_EQ(controls->status(), message);
    // Rules out that the good drive change wrote the refusal a second time.
    EXPECT_TRUE(controls->statusHistory().isEmpty());
}

TEST_P(NavigationTest, BackOnAFormerDriveTheDirectoryListOpensItsRoot)
{
    World world(GetParam());
    auto controls = world.controls();
    controls->userPicksDrive(world.driveB);
    controls->userOpensFolder(world.folderB);
    controls->clearLogs();

    controls->userPicksDrive(world.driveA);

    // The window began in home on this drive, yet the root opens: the folder last open on a drive
    // is not brought back.
    EXPECT_EQ(controls->dirPath(), world.rootA);
    EXPECT_EQ(controls->fileFolder(), world.rootA);
    const QStringList chain{"Drive1.Change", ">Dir1.Change"};
    EXPECT_EQ(controls->notifications(), chain);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, NavigationTest,
                         ::testing::Values(PathStyle::Windows, PathStyle::Posix),
                         [](const ::testing::TestParamInfo<PathStyle> &p) {
                             return std::string(p.param == PathStyle::Windows ? "Windows" : "Posix");
                         });

TEST(NavigationWindows, TheFolderChangeGivesTheDriveListOnlyTheRoot)
{
    World world(PathStyle::Windows);
    auto controls = world.controls();

    controls->userOpensFolder(world.sub);
    controls->userOpensFolder(world.rootA);

    // Both folders are on C:, so the selected drive does not change, but the history records every
    // text given. The refusal path differs: it hands over the whole open folder.
    EXPECT_EQ(controls->driveTextHistory(),
              QStringList({QStringLiteral("C:\\"), QStringLiteral("C:\\")}));
}

TEST(NavigationWindows, TheRootProbeKeepsTheCaseOfTheDriveListsLetterAndDropsItsLabel)
{
    World world(PathStyle::Windows);
    auto controls = world.controls();
    world.probeQueries.clear();

    // Picked in upper case, while the probe below is in lower case: the letter comes from the
    // list's entry, not from the text of the pick.
    controls->userPicksDrive(QStringLiteral("D"));

    EXPECT_EQ(world.probeQueries, QStringList{QStringLiteral("d:\\")});
    // The directory list writes the letter in upper case, whatever the probe used.
    EXPECT_EQ(controls->dirPath(), QStringLiteral("D:\\"));
}

// A network share beside the drive letters, in the Windows style on any machine: the window
// starts on C:\Zeichnungen; the share \\server\freigabe can be read until the server goes away.
class NavigationOnAShare : public ::testing::Test {
protected:
    NavigationOnAShare()
    {
        // Looks the folder up at the moment of listing; one without an entry, such as D:\, gives
        // an empty list.
        controls.setFileLister([this](const QString &folder) { return listings.value(folder); });
        // The handlers ask the very probe the tests hold, so a later removeDrive changes their
        // answers and queries() shows what they asked.
        controls.runHandlers(PathStyle::Windows, probe.probe());
    }

    const QString share = QStringLiteral("\\\\server\\freigabe");
    // Built from share, as are the probe and the listings below, so share must stay declared
    // before them.
    const QString shareFolder = share + QStringLiteral("\\Zeichnungen");
    // Holds the share's root with a trailing backslash, the form in which the root probe asks for
    // it.
    FakeDirProbe probe{PathStyle::Windows,
                       {QStringLiteral("C:\\"), QStringLiteral("C:\\Zeichnungen"),
                        QStringLiteral("D:\\"), share + QStringLiteral("\\"), shareFolder}};
    // Here the share is keyed without the trailing backslash, as the directory list names the
    // folder it opens.
    QHash<QString, QStringList> listings{{shareFolder, {QStringLiteral("welle.drw")}},
                                         {share, {QStringLiteral("wurzel.drw")}},
                                         {QStringLiteral("C:\\"), {QStringLiteral("c.drw")}}};
    // The share is not among the drives at the start; it joins them when a folder on it is opened.
    // Declared last, the controls are destroyed before the probe and listings they use.
    FakeControls controls{PathStyle::Windows, {QStringLiteral("c:"), QStringLiteral("d: [Daten]")},
                          QStringLiteral("C:\\Zeichnungen")};
};

// The restore of a saved folder on the share: the share becomes the selected drive, so that
// picking a drive letter afterwards is a change and goes there.
TEST_F(NavigationOnAShare, AFolderOnTheShareSelectsTheShareAndEveryLetterLeadsBack)
{
    // The folder change gives the drive list the share, which is added and selected. The nested
    // drive change probes its root, and as the folder already lies on the share, it stays open.
    controls.setDirPath(shareFolder);

    EXPECT_EQ(controls.notifications(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
    EXPECT_EQ(controls.driveTextHistory(), QStringList{share});
    EXPECT_EQ(controls.driveValue(), share);
    EXPECT_EQ(controls.drives(), (QStringList{QStringLiteral("c:"), QStringLiteral("d: [Daten]"), share}));
    EXPECT_EQ(controls.dirPath(), shareFolder);
    EXPECT_EQ(controls.fileEntries(), QStringList{QStringLiteral("welle.drw")});
    // Also shows that installing the handlers asked nothing, since the queries were not cleared
    // before.
    EXPECT_EQ(probe.queries(), QStringList{share + QStringLiteral("\\")});

    for (const QString &letter : {QStringLiteral("c:"), QStringLiteral("d: [Daten]")}) {
        SCOPED_TRACE(letter.toStdString());
        // Returns to the share for each letter, as the round before ended on a drive letter. In
        // the first round it is already open and nothing happens.
        controls.setDirPath(shareFolder);
        controls.clearLogs();
        controls.userPicksDrive(letter);
        EXPECT_EQ(controls.notifications(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
        EXPECT_EQ(controls.driveValue(), letter);
        EXPECT_EQ(controls.dirPath(), driveRootFolder(letter, PathStyle::Windows));
        EXPECT_EQ(controls.fileFolder(), controls.dirPath());
    }
    // Still the starting text: no step was refused.
    EXPECT_EQ(controls.status(), QStringLiteral("Status"));
}

TEST_F(NavigationOnAShare, PickingTheShareOpensItsRootAndTheFolderChangeGivesItWhole)
{
    // Opening a folder on the share makes it an entry of the drive list; going back to c: then
    // makes picking it a real change.
    controls.setDirPath(shareFolder);
    controls.userPicksDrive(QStringLiteral("c:"));
    controls.clearLogs();

    controls.userPicksDrive(share);

    EXPECT_EQ(controls.notifications(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(controls.dirPath(), share);
    EXPECT_EQ(controls.fileEntries(), QStringList{QStringLiteral("wurzel.drw")});
    // The drive list is given the share: never "\\" or a part of the server's name.
    EXPECT_EQ(controls.driveTextHistory(), (QStringList{share, share}));
}

TEST_F(NavigationOnAShare, AShareWhoseServerIsAwayIsRefusedLikeADriveWithoutAMedium)
{
    controls.setDirPath(shareFolder);
    controls.userPicksDrive(QStringLiteral("c:"));
    // Only after the share has been opened and left: with the server gone earlier, the setup
    // itself would have met a refusal.
    probe.removeDrive(share);
    controls.clearLogs();

    controls.userPicksDrive(share);

    EXPECT_EQ(controls.notifications(), (QStringList{"Drive1.Change", ">Drive1.Change"}));
    EXPECT_EQ(controls.driveValue(), QStringLiteral("c:"));
    // The root, not C:\Zeichnungen, because coming back from the share to c: had already opened
    // it. The refusal leaves that folder as it is.
    EXPECT_EQ(controls.dirPath(), QStringLiteral("C:\\"));
    EXPECT_TRUE(controls.fileFolderHistory().isEmpty());
    EXPECT_EQ(controls.statusHistory(), QStringList{message});
}

// Opening the share's root from the chain stays on the share: no drive change at all.
TEST_F(NavigationOnAShare, OpeningTheSharesRootStaysOnTheShare)
{
    controls.setDirPath(shareFolder);
    controls.clearLogs();

    // From a folder on the share up to its root: the drive list is given the share it already
    // shows, so no Drive1.Change is raised.
    controls.userOpensFolder(share);

    EXPECT_EQ(controls.notifications(), QStringList{"Dir1.Change"});
    EXPECT_EQ(controls.driveValue(), share);
    EXPECT_EQ(controls.fileEntries(), QStringList{QStringLiteral("wurzel.drw")});
}

TEST(NavigationPosix, AVolumeMountedInsideAnotherIsTheDriveOfItsFolders)
{
    World world(PathStyle::Posix);
    // The volume lies inside home, which belongs to driveA, so a folder on it is below both mount
    // points and the inner one must win.
    const QString usb = world.home + QStringLiteral("/usb");
    ASSERT_TRUE(QDir().mkpath(usb + QStringLiteral("/Teile")));
    // Added before controls() is called, so that the drive list it builds includes the volume.
    world.drives.append(usb);
    auto controls = world.controls();

    controls->userOpensFolder(usb + QStringLiteral("/Teile"));

    // The drive list follows to the inner volume, whose drive change leaves the folder alone.
    const QStringList chain{"Dir1.Change", ">Drive1.Change"};
    EXPECT_EQ(controls->notifications(), chain);
    EXPECT_EQ(controls->driveValue(), usb);
    EXPECT_EQ(controls->dirPath(), usb + QStringLiteral("/Teile"));
    EXPECT_EQ(controls->fileFolderHistory(), QStringList{usb + QStringLiteral("/Teile")});

    controls->clearLogs();
    // Leaves the inner volume upwards. The drive list returns to driveA, and the nested drive
    // change keeps home open instead of going to the root of driveA.
    controls->userOpensFolder(world.home);

    EXPECT_EQ(controls->notifications(), chain);
    EXPECT_EQ(controls->driveValue(), world.driveA);
    EXPECT_EQ(controls->dirPath(), world.home);
}

TEST(NavigationPosix, ASubfolderListsOnlyItsDrawings)
{
    World world(PathStyle::Posix);
    // Three files for three cases: a drawing in the folder, a file of another type beside it, and
    // a drawing in the parent folder. Only the first may be listed.
    writeDrawing(world.sub + QStringLiteral("/alt.drw"), "ALT");
    writeFile(world.sub + QStringLiteral("/notiz.txt"), "x");
    writeDrawing(world.home + QStringLiteral("/welle.drw"), "WELLE");
    // Built directly and given no lister, so the entries come from the files on disk and not from
    // world.listings.
    FakeControls controls(world.style, world.drives, world.home);
    controls.runHandlers(world.style, world.probe());

    controls.userOpensFolder(world.sub);

    EXPECT_EQ(controls.fileEntries(), QStringList{QStringLiteral("alt.drw")});
    EXPECT_EQ(controls.driveValue(), world.driveA);
    EXPECT_EQ(controls.notifications(), QStringList{"Dir1.Change"});
}

} // namespace
} // namespace blattwart::test
