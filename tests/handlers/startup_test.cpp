// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>
#include <tests/support/world.h>

#include <handlers/handlers.h>

#include <QHash>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// Checks what loadHandler restores from a settings store when the window starts and what
// unloadHandler writes back when it closes. A test seeds a MemoryStore, creates FakeControls from
// a World, runs the load handler and then compares the folder, drive and file lists, the status
// line and the recorded notifications. The store logs its reads and writes in order, so a test can
// also tell which keys were touched, and when. Stored values have to be in place before the load,
// while the store's failure switches work from the moment they are set. The parameterised suites
// run in both path styles, the StartupWindows tests only in the Windows one.
const QString message = QString::fromUtf16(DriveUnavailableText);
const QString dir1 = QStringLiteral("Optionen/dir1");
const QString drive1 = QStringLiteral("Optionen/drive1");

// A settings store in memory that records what is read and written.
class MemoryStore final : public SettingsStore {
public:
    QString read(const QString &section, const QString &key, const QString &defaultValue) override
    {
        const QString entry = section + QLatin1Char('/') + key;
        // The default is logged with the key, so a first start gives "Optionen/dir1|C:\" and the
        // tests can check the handler's defaults as well as its order of reading.
        reads.append(entry + QLatin1Char('|') + defaultValue);
        // Only a missing key gives the default: an empty string stored under the key comes back
        // empty. While unreadable is set, stored values are ignored altogether.
        return unreadable.isEmpty() ? values.value(entry, defaultValue) : defaultValue;
    }
    bool write(const QString &section, const QString &key, const QString &value) override
    {
        const QString entry = section + QLatin1Char('/') + key;
        // Logged before the failure check, so that attempts which fail are counted too.
        writes.append(entry + QLatin1Char('=') + value);
        if (failWrites)
            return false;
        // Reached only by a write that succeeds; a failed one leaves the earlier value in place.
        values.insert(entry, value);
        return true;
    }
    QString readProblem() const override { return unreadable; }
    // Follows the switch, not the last write: the reason is there as soon as failWrites is set.
    QString writeProblem() const override { return failWrites ? QStringLiteral("Schreibfehler") : QString(); }
    QString location() const override { return QStringLiteral("/nowhere/Morvanske.ini"); }

    QHash<QString, QString> values;
    QStringList reads;
    QStringList writes;
    bool failWrites = false;
    QString unreadable; // why the store cannot be read; the defaults then come back
};

// Spelled as MemoryStore::read logs a request: section, slash, key, bar, default.
const QString dirDefault = QStringLiteral("Optionen/dir1|C:\\");
const QString driveDefault = QStringLiteral("Optionen/drive1|C:");

class StartupTest : public ::testing::TestWithParam<PathStyle> {
protected:
    StartupTest()
        : world(GetParam())
    {
    }

    // The window is created on startFolder, then its load event runs.
    std::unique_ptr<FakeControls> load(const QString &startFolder = {})
    {
        // Without a start folder the controls open on world.home, which the tests below rely on as
        // the place where nothing was restored.
        auto controls = world.controls(startFolder);
        loadHandler(*controls, store, world.probe());
        return controls;
    }

    World world;
    MemoryStore store;
};

TEST_P(StartupTest, NothingStoredReadsTheDefaultFolderAndKeepsTheListsWhenItIsNotThere)
{
    // "C:\" names no folder on a POSIX system, and the Windows world below has no drive C.
    if (world.style == PathStyle::Windows)
        world.makeUnreadable(world.driveA);
    // Created on folderB rather than on the home folder, so that lists which stay put differ
    // visibly from lists reset to home.
    auto controls = load(world.folderB);

    // One entry shows that the handler stopped after the folder: the drive is not asked for once
    // the default folder is found missing.
    EXPECT_EQ(store.reads, QStringList{dirDefault});
    EXPECT_TRUE(controls->notifications().empty());
    EXPECT_EQ(controls->dirPath(), world.folderB);
    EXPECT_EQ(controls->driveValue(), world.driveB);
    EXPECT_EQ(controls->fileFolder(), world.folderB);
    EXPECT_TRUE(controls->statusHistory().isEmpty());
}

// The folder the program is started on replaces the saved folder and drive, which are not even
// read; one that cannot be opened leaves the saved folder restored and says why.
TEST_P(StartupTest, AStartFolderIsOpenedInsteadOfTheSavedOne)
{
    store.values.insert(dir1, world.sub);
    // Three different folders are in play: created on home, saved as sub, started on folderB. The
    // end state therefore tells which of them won.
    auto controls = world.controls(world.home);
    loadHandler(*controls, store, world.probe(), world.style, world.folderB);

    EXPECT_TRUE(store.reads.isEmpty());
    EXPECT_EQ(controls->dirPath(), world.folderB);
    EXPECT_EQ(controls->driveValue(), world.driveB);
    EXPECT_EQ(controls->fileFolder(), world.folderB);
    EXPECT_TRUE(controls->statusHistory().isEmpty());
}

TEST_P(StartupTest, AStartFolderThatCannotBeOpenedRestoresTheSavedOneAndSaysSo)
{
    store.values.insert(dir1, world.sub);
    auto controls = world.controls(world.home);
    // The parent folderB exists and only its last part does not, so falling back to the parent
    // would show up as folderB instead of sub.
    const QString missing = world.folderB + separator(world.style) + QStringLiteral("fehlt");
    loadHandler(*controls, store, world.probe(), world.style, missing);

    EXPECT_EQ(controls->dirPath(), world.sub);
    EXPECT_EQ(controls->fileFolder(), world.sub);
    EXPECT_EQ(controls->statusHistory(), QStringList{QString::fromUtf16(FolderUnreadableText)});
}

TEST(StartupWindows, NothingStoredOpensTheRootOfDriveC)
{
    World world(PathStyle::Windows);
    MemoryStore store;
    auto controls = world.controls(world.folderB);

    loadHandler(*controls, store, world.probe());

    // Here the default folder exists, so the handler goes on to read the drive as well.
    EXPECT_EQ(store.reads, QStringList({dirDefault, driveDefault}));
    EXPECT_EQ(controls->dirPath(), QStringLiteral("C:\\"));
    // The list shows "c:" where the default is "C:". The difference in case alone must not count
    // as picking another drive, which would add a further Drive1.Change to the chain below.
    EXPECT_EQ(controls->driveValue(), QStringLiteral("c:"));
    EXPECT_EQ(controls->fileFolder(), QStringLiteral("C:\\"));
    const QStringList chain{"Dir1.Change", ">Drive1.Change"};
    EXPECT_EQ(controls->notifications(), chain);
}

// A folder on a network share stored beside a drive letter (as earlier versions stored it), or
// without a drive at all, opens with its share as the drive: the stored letter is not picked.
TEST(StartupWindows, AStoredFolderOnAShareKeepsItsShareWhateverDriveIsStoredBeside)
{
    const QString share = QStringLiteral("\\\\server\\freigabe");
    const QString folder = share + QStringLiteral("\\Zeichnungen");
    // The empty string stands for no stored drive: the key is then left out of the store, not
    // stored empty.
    for (const QString &drive : {QStringLiteral("c:"), QStringLiteral("d:"), QString()}) {
        SCOPED_TRACE(drive.toStdString());
        World world(PathStyle::Windows);
        // The world's own probe does not cover the share, so this one accepts the folder and the
        // share's root, the latter only with its trailing backslash, and passes other paths on.
        const DirProbe probe = [&, driveProbe = world.probe()](const QString &path) {
            return path == folder || path == share + QLatin1Char('\\') || driveProbe(path);
        };
        FakeControls controls(PathStyle::Windows, world.drives, world.home);
        // A folder without a listing, such as the one on the share, gives an empty file list.
        controls.setFileLister([&](const QString &listed) { return world.listings.value(listed); });
        // The controls' handlers get the same probe as loadHandler; otherwise the change
        // notifications would judge the share by other rules than the restore does.
        controls.runHandlers(PathStyle::Windows, probe);
        MemoryStore store;
        store.values.insert(dir1, folder);
        if (!drive.isEmpty())
            store.values.insert(drive1, drive);

        loadHandler(controls, store, probe, PathStyle::Windows);

        EXPECT_EQ(store.reads, QStringList{dir1 + QStringLiteral("|C:\\")}); // the drive is not read
        EXPECT_EQ(controls.notifications(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
        EXPECT_EQ(controls.dirPath(), folder);
        // The drive is the share without a trailing backslash: "\\server\freigabe\Zeichnungen"
        // gives "\\server\freigabe".
        EXPECT_EQ(controls.driveValue(), share);
        EXPECT_EQ(controls.fileFolder(), folder);
        EXPECT_TRUE(controls.statusHistory().isEmpty());
    }
}

TEST_P(StartupTest, AStoredFolderThatIsGoneRestoresNothingAndTheNextClosingStoresTheShownOne)
{
    // Both the parent folder and the stored drive B exist, yet neither may serve as a substitute
    // for the folder that is gone.
    store.values = {{dir1, world.folderB + separator(world.style) + QStringLiteral("Verschwunden")},
                    {drive1, world.driveB}};
    auto controls = load();

    EXPECT_EQ(store.reads.size(), 1); // the drive is not even read
    EXPECT_TRUE(controls->notifications().empty());
    EXPECT_EQ(controls->dirPath(), world.home);
    EXPECT_TRUE(controls->statusHistory().isEmpty());

    // Closing stores what the lists show, so the entry for the missing folder is replaced by home
    // and drive B by home's drive A.
    unloadHandler(*controls, store, [] {});
    EXPECT_EQ(store.values.value(dir1), world.home);
    EXPECT_EQ(store.values.value(drive1), world.driveA);
}

TEST_P(StartupTest, AnEmptyStoredFolderRestoresNothing)
{
    store.values = {{dir1, QString()}, {drive1, world.driveB}};
    auto controls = load();

    // The empty path goes through the probe like any other, and no second path is tried after it
    // is refused.
    EXPECT_EQ(world.probeQueries, QStringList{QString()});
    EXPECT_TRUE(controls->notifications().empty());
    EXPECT_EQ(controls->dirPath(), world.home);
}

// A stored folder and drive, and where the three lists must end.
struct RestoreRow {
    const char *name;
    // Pointers to members, because the table exists before any World does. Each test resolves them
    // against its own world, so one row serves both path styles.
    QString World::*storedFolder;
    QString World::*storedDrive;
    QStringList notifications;
    QString World::*endFolder;
    QString World::*endDrive;
    // How often the "drive unavailable" text must appear in the status history.
    int messages;
};

// Lets GoogleTest name the row in its output instead of dumping the bytes of the struct.
void PrintTo(const RestoreRow &row, std::ostream *os) { *os << row.name; }

// In the third row opening folderB brings up drive B, then applying the stored drive A moves the
// lists to rootA. In the fourth the stored drive cannot be read, so the drive list returns to B,
// the folder stays and one message appears.
const RestoreRow restoreRows[] = {
    {"FolderOnTheShownDrive", &World::sub, &World::driveA,
     {"Dir1.Change"}, &World::sub, &World::driveA, 0},
    {"FolderOnAnotherDrive", &World::folderB, &World::driveB,
     {"Dir1.Change", ">Drive1.Change"}, &World::folderB, &World::driveB, 0},
    // As if the user picked the stored drive after the folder was restored.
    {"DriveDifferingFromTheFoldersDrive", &World::folderB, &World::driveA,
     {"Dir1.Change", ">Drive1.Change", "Drive1.Change", ">Dir1.Change"},
     &World::rootA, &World::driveA, 0},
    {"DriveThatCannotBeRead", &World::folderB, &World::driveBad,
     {"Dir1.Change", ">Drive1.Change", "Drive1.Change", ">Drive1.Change"},
     &World::folderB, &World::driveB, 1},
};

class RestoreTest : public ::testing::TestWithParam<std::tuple<PathStyle, RestoreRow>> {};

TEST_P(RestoreTest, BringsAllThreeListsToTheStoredFolder)
{
    const auto &[style, row] = GetParam();
    World world(style);
    MemoryStore store;
    store.values = {{dir1, world.*row.storedFolder}, {drive1, world.*row.storedDrive}};
    auto controls = world.controls();

    loadHandler(*controls, store, world.probe());

    EXPECT_EQ(controls->notifications(), row.notifications);
    EXPECT_EQ(controls->dirPath(), world.*row.endFolder);
    EXPECT_EQ(controls->driveValue(), world.*row.endDrive);
    EXPECT_EQ(controls->fileFolder(), world.*row.endFolder);
    EXPECT_EQ(controls->fileEntries(), world.listings.value(world.*row.endFolder));
    // The count-and-value constructor: 0 messages give an empty list, 1 gives the text once.
    EXPECT_EQ(controls->statusHistory(), QStringList(row.messages, message));
    // Both keys are asked for with their defaults even though values are stored, the folder before
    // the drive.
    EXPECT_EQ(store.reads, QStringList({dirDefault, driveDefault}));
    // Restoring does not write, even in the rows where the lists end on another folder or drive
    // than the stored one.
    EXPECT_TRUE(store.writes.isEmpty());
}

// Two styles times four rows give eight tests.
INSTANTIATE_TEST_SUITE_P(
    BothStyles, RestoreTest,
    ::testing::Combine(::testing::Values(PathStyle::Windows, PathStyle::Posix),
                       ::testing::ValuesIn(restoreRows)),
    [](const ::testing::TestParamInfo<RestoreTest::ParamType> &p) {
        // GoogleTest needs unique names of letters, digits and underscores. The style prefix keeps
        // a row's two runs apart, as in "Windows_FolderOnAnotherDrive" and
        // "Posix_FolderOnAnotherDrive".
        return std::string(std::get<0>(p.param) == PathStyle::Windows ? "Windows_" : "Posix_")
            + std::get<1>(p.param).name;
    });

TEST_P(StartupTest, ClosingRightAfterTheStartWritesBackTheRestoredValuesThenClosesTheWindows)
{
    store.values = {{dir1, world.folderB}, {drive1, world.driveB}};
    auto controls = load();
    QStringList writesWhenClosing;
    int closings = 0;

    unloadHandler(*controls, store, [&] {
        // A copy taken at the moment of closing; a value written only afterwards would be missing
        // from it.
        writesWhenClosing = store.writes;
        ++closings;
    });

    EXPECT_EQ(closings, 1);
    // Both values are written, also when they equal the stored ones, before the windows close.
    EXPECT_EQ(writesWhenClosing,
              QStringList({dir1 + QLatin1Char('=') + world.folderB,
                           drive1 + QLatin1Char('=') + world.driveB}));
    // Nothing more is written once the windows have closed.
    EXPECT_EQ(store.writes, writesWhenClosing);
}

TEST_P(StartupTest, ClosingAfterNothingWasRestoredWritesTheCreationFolderAndItsDrive)
{
    // No drive is stored here, so the drive written at closing can only come from the lists.
    store.values = {{dir1, world.home + separator(world.style) + QStringLiteral("Fehlt")}};
    auto controls = load(world.folderB);

    unloadHandler(*controls, store, [] {});

    EXPECT_EQ(store.writes, QStringList({dir1 + QLatin1Char('=') + world.folderB,
                                         drive1 + QLatin1Char('=') + world.driveB}));
}

TEST_P(StartupTest, AStoreThatCannotBeWrittenIsReportedAndTheWindowsCloseAllTheSame)
{
    auto controls = load();
    store.failWrites = true;
    int closings = 0;

    ::testing::internal::CaptureStderr();
    // No callback for telling the user is passed, so the report can be seen only on standard
    // error.
    unloadHandler(*controls, store, [&] { ++closings; });
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(closings, 1);
    EXPECT_EQ(store.writes.size(), 2); // the second value is tried after the first failed
    EXPECT_NE(err.find("/nowhere/Morvanske.ini"), std::string::npos) << err;
}

TEST_P(StartupTest, AWritableStoreSaysNothing)
{
    auto controls = load();
    QStringList told;

    ::testing::internal::CaptureStderr();
    unloadHandler(*controls, store, [] {}, [&](const QString &text) { told.append(text); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(told.isEmpty());
}

// The user sees it in the window, before the windows close, naming the file and the reason.
TEST_P(StartupTest, AStoreThatCannotBeWrittenIsToldToTheUserBeforeTheWindowsClose)
{
    auto controls = load();
    store.failWrites = true;
    QStringList told;
    QStringList toldBeforeClosing;

    ::testing::internal::CaptureStderr();
    // The closing callback copies what has been told so far. Equal lists at the end mean that the
    // message came first and that nothing followed it.
    unloadHandler(*controls, store, [&] { toldBeforeClosing = told; },
                  [&](const QString &text) { told.append(text); });
    const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());

    const QString expected = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\n\n"
                                           "Datei: /nowhere/Morvanske.ini\nGrund: Schreibfehler");
    EXPECT_EQ(told, QStringList{expected}); // once, for both values
    EXPECT_EQ(toldBeforeClosing, told);
    EXPECT_TRUE(err.contains(u"Die Einstellungen konnten nicht gespeichert werden: /nowhere/Morvanske.ini: Schreibfehler"_qs))
        << err.toStdString();
}

// Defaults apply, and the status line says why the window opens where it was started.
TEST_P(StartupTest, AStoreThatCannotBeReadIsSaidInTheStatusLineAndOnStandardError)
{
    // The saved values are present but must not get through: read returns the defaults as long as
    // unreadable is set.
    store.values = {{dir1, world.folderB}, {drive1, world.driveB}};
    store.unreadable = QStringLiteral("ein Gerät, keine Datei");

    ::testing::internal::CaptureStderr();
    auto controls = load();
    const QString err = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(controls->status(), QString::fromUtf16(SettingsUnreadableText));
    // Once for the whole start, not once for each key that is read.
    EXPECT_EQ(controls->statusHistory().count(QString::fromUtf16(SettingsUnreadableText)), 1);
    // Only the difference is checked, because the end folder depends on the style: the Windows
    // world has the default "C:\", the POSIX one does not and stays where it was created.
    EXPECT_NE(controls->dirPath(), world.folderB); // the defaults apply
    EXPECT_TRUE(err.contains(u"Einstellungen nicht lesbar: /nowhere/Morvanske.ini: ein Gerät, keine Datei"_qs))
        << err.toStdString();
}

TEST_P(StartupTest, AReadableStoreSaysNothingAtTheStart)
{
    store.values = {{dir1, world.folderB}, {drive1, world.driveB}};

    ::testing::internal::CaptureStderr();
    auto controls = load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The history, unlike the current status, would also reveal a message that was shown and then
    // overwritten.
    EXPECT_TRUE(controls->statusHistory().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothStyles, StartupTest,
                         ::testing::Values(PathStyle::Windows, PathStyle::Posix),
                         [](const ::testing::TestParamInfo<PathStyle> &p) {
                             return std::string(p.param == PathStyle::Windows ? "Windows" : "Posix");
                         });

} // namespace
} // namespace blattwart::test
