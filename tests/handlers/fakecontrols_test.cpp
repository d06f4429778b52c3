// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>

#include <tests/support/fakecontrols.h>
#include <tests/support/listingrules.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

using Log = QStringList;

// Checks that the in-memory window controls and the in-memory folder probe behave as the handler
// tests rely on. The fixture builds the controls from a path style, a drive list and a start
// folder, and each parameterised test runs once per style, whatever the platform. A test sets
// values or plays the user's clicks, then compares the state and the notification log, which
// collects entries over the whole test. The listing test works on a real temporary folder instead,
// and the probe test builds its own probes.
class FakeControlsTest : public ::testing::TestWithParam<PathStyle> {
protected:
    FakeControlsTest()
        : controls(GetParam(), drives(), start())
    {
    }

    // The order matters: the first entry is the drive of start(), the last a different one, and
    // the tests pick them by first() and last(). The Windows list has one entry with a volume
    // label, so a drive text need not be a bare letter.
    static QStringList drives()
    {
        if (GetParam() == PathStyle::Windows)
            return {QStringLiteral("c:"), QStringLiteral("d: [Daten]")};
        return {QStringLiteral("/"), QStringLiteral("/media/usb")};
    }
    static QString start()
    {
        return GetParam() == PathStyle::Windows ? QStringLiteral("C:\\Zeichnungen")
                                                : QStringLiteral("/home/k");
    }
    // Differs from start() but lies on the same drive, so setting it is a real change of folder.
    static QString otherFolder()
    {
        return GetParam() == PathStyle::Windows ? QStringLiteral("C:\\Alt")
                                                : QStringLiteral("/home/k/Alt");
    }

    FakeControls controls;
};

// The file list of the controls lists a folder as the window's does.
TEST(FakeControlsListing, ListsAFolderByTheListingRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Filled before the controls are constructed, since they are const and no later set could make
    // them list the folder again.
    makeFolderOfEveryKind(dir.path());
    const FakeControls controls(NativePathStyle, {}, dir.path());
    EXPECT_EQ(controls.fileFolder(), dir.path());
    EXPECT_EQ(controls.fileEntries(), listingRules().drawings);
}

TEST_P(FakeControlsTest, StartsWithTheListsInStepAndTheTextsOfANewWindow)
{
    EXPECT_EQ(controls.dirPath(), start());
    EXPECT_EQ(controls.driveValue(), drives().first());
    EXPECT_EQ(controls.fileFolder(), start());
    EXPECT_EQ(controls.selectedFileIndex(), -1);
    EXPECT_EQ(controls.status(), QStringLiteral("Status"));
    EXPECT_EQ(controls.counter(), QStringLiteral("Counter"));
    EXPECT_EQ(controls.modelName(), QString());
    EXPECT_FALSE(controls.mismatchListVisible());
    EXPECT_FALSE(controls.mismatchCaptionVisible());
    EXPECT_EQ(controls.selectedMismatchIndex(), -1);
}

TEST_P(FakeControlsTest, ANotificationComesOnlyOnARealChangeAndRunsInsideTheSet)
{
    QString seenInHandler;
    bool setReturned = false;
    controls.runInstead([&](Event event) {
        // Lets the drive change further down pass: it comes after setReturned has become true and
        // would fail the expectation below.
        if (event != Event::FolderChange)
            return;
        seenInHandler = controls.dirPath();
        EXPECT_FALSE(setReturned);
    });

    // Setting the folder already shown is no change, so nothing is logged.
    controls.setDirPath(start());
    EXPECT_TRUE(controls.notifications().empty());

    controls.setDirPath(otherFolder());
    // Set only after setDirPath() is back, so a handler run later than the set would be caught by
    // its own expectation.
    setReturned = true;
    EXPECT_EQ(seenInHandler, otherFolder());
    EXPECT_EQ(controls.notifications(), Log{"Dir1.Change"});

    controls.setDriveValue(drives().first());
    EXPECT_EQ(controls.notifications(), Log{"Dir1.Change"});
    controls.setDriveValue(drives().last());
    EXPECT_EQ(controls.notifications(), Log({"Dir1.Change", "Drive1.Change"}));
    EXPECT_EQ(controls.driveValue(), drives().last());
}

TEST_P(FakeControlsTest, ATextThatNamesNoDriveLeavesTheSelection)
{
    controls.setDriveValue(QStringLiteral("relative"));
    EXPECT_EQ(controls.driveValue(), drives().first());
    EXPECT_TRUE(controls.notifications().empty());
}

TEST_P(FakeControlsTest, NestedNotificationsAreLoggedOneLevelDeeper)
{
    // Each event sets off the next from inside its handler: drive, folder, then sweep. The sweep's
    // click matches neither branch and ends the chain, leaving log entries with no, one and two
    // ">" marks.
    controls.runInstead([&](Event event) {
        if (event == Event::DriveChange)
            controls.setDirPath(otherFolder());
        else if (event == Event::FolderChange)
            controls.userPressesSweep();
    });

    controls.userPicksDrive(drives().last());

    EXPECT_EQ(controls.notifications(), Log({"Drive1.Change", ">Dir1.Change", ">>cmd_check.Click"}));
}

TEST_P(FakeControlsTest, TheDirectoryListStaysOnItsOwnDriveAndOpensTheRootOfAnother)
{
    // The start folder is on this drive, so the list keeps it rather than going up to the root.
    controls.setDirDrive(drives().first());
    EXPECT_EQ(controls.dirPath(), start());
    EXPECT_TRUE(controls.notifications().empty());

    controls.setDirDrive(drives().last());
    EXPECT_EQ(controls.dirPath(), GetParam() == PathStyle::Windows ? QStringLiteral("D:\\")
                                                                    : QStringLiteral("/media/usb"));
    EXPECT_EQ(controls.notifications(), Log{"Dir1.Change"});
}

TEST_P(FakeControlsTest, SelectingAFileFromCodeRaisesNoClickButEveryUserClickDoes)
{
    controls.setFileEntries({QStringLiteral("a.drw"), QStringLiteral("b.drw")});

    controls.selectFile(1);
    EXPECT_EQ(controls.selectedFileName(), QStringLiteral("b.drw"));
    EXPECT_TRUE(controls.notifications().empty());

    // The entry is already selected, yet both clicks are logged: a click needs no change of
    // selection.
    controls.userClicksFile(1);
    controls.userClicksFile(1);
    EXPECT_EQ(controls.notifications(), Log({"File1.Click", "File1.Click"}));

    // One past the last of two entries: the selection is cleared to -1 instead of staying on 1,
    // and the name reads as empty.
    controls.selectFile(2);
    EXPECT_EQ(controls.selectedFileIndex(), -1);
    EXPECT_EQ(controls.selectedFileName(), QString());
    EXPECT_EQ(controls.fileEntry(2), QString());
}

TEST_P(FakeControlsTest, ANewFileFolderReplacesTheEntriesWithNoneSelectedAndNoClick)
{
    // Builds the only entry from the folder asked for, so the entries show which folder was
    // listed.
    controls.setFileLister([](const QString &folder) { return QStringList{folder + QStringLiteral(".drw")}; });
    controls.selectFile(0);

    controls.setFileFolder(otherFolder());

    EXPECT_EQ(controls.fileEntries(), QStringList{otherFolder() + QStringLiteral(".drw")});
    EXPECT_EQ(controls.fileCount(), 1);
    EXPECT_EQ(controls.selectedFileIndex(), -1);
    EXPECT_TRUE(controls.notifications().empty());
    // The folder given at construction is not part of the history, only the one set since.
    EXPECT_EQ(controls.fileFolderHistory(), QStringList{otherFolder()});
}

TEST_P(FakeControlsTest, TheMismatchListKeepsItsOrderAndOnlyTheUsersClickRaises)
{
    // Added against alphabetical order, so a list that sorted its entries would fail.
    controls.appendMismatch(QStringLiteral("ZWEI"), {}, {});
    controls.appendMismatch(QStringLiteral("EINS"), {}, {});
    EXPECT_EQ(controls.mismatches(), QStringList({QStringLiteral("ZWEI"), QStringLiteral("EINS")}));

    controls.userClicksMismatch(1);
    EXPECT_EQ(controls.selectedMismatchIndex(), 1);
    EXPECT_EQ(controls.mismatchEntry(1), QStringLiteral("EINS"));

    controls.clearMismatches();
    EXPECT_TRUE(controls.mismatches().isEmpty());
    EXPECT_EQ(controls.selectedMismatchIndex(), -1);
    // Still the one click: neither appending nor clearing logs anything.
    EXPECT_EQ(controls.notifications(), Log{"List1.Click"});
}

INSTANTIATE_TEST_SUITE_P(BothStyles, FakeControlsTest,
                         ::testing::Values(PathStyle::Windows, PathStyle::Posix),
                         [](const ::testing::TestParamInfo<PathStyle> &p) {
                             return std::string(p.param == PathStyle::Windows ? "Windows" : "Posix");
                         });

TEST(FakeDirProbe, AnswersFromItsFoldersIgnoringCaseOnlyInTheWindowsStyle)
{
    FakeDirProbe windows(PathStyle::Windows, {QStringLiteral("C:\\"), QStringLiteral("C:\\Teile")});
    EXPECT_TRUE(windows(QStringLiteral("c:\\")));
    EXPECT_TRUE(windows(QStringLiteral("C:\\TEILE")));
    EXPECT_FALSE(windows(QStringLiteral("D:\\")));
    // The drive is given in lower case and with a label, and still takes away both the root and
    // the folder below it.
    windows.removeDrive(QStringLiteral("c: [System]"));
    EXPECT_FALSE(windows(QStringLiteral("C:\\")));
    EXPECT_FALSE(windows(QStringLiteral("C:\\Teile")));
    // Counts the five questions asked above, whether answered yes or no; removing a drive is not
    // one.
    EXPECT_EQ(windows.queries().size(), 5);

    // The second folder's name begins with the whole of the first, so removing the drive by a
    // plain text prefix would wrongly take both.
    FakeDirProbe posix(PathStyle::Posix, {QStringLiteral("/media/usb"), QStringLiteral("/media/usbstick")});
    EXPECT_FALSE(posix(QStringLiteral("/MEDIA/USB")));
    posix.removeDrive(QStringLiteral("/media/usb"));
    EXPECT_FALSE(posix(QStringLiteral("/media/usb")));
    EXPECT_TRUE(posix(QStringLiteral("/media/usbstick")));
}

} // namespace
} // namespace blattwart::test
