// SPDX-License-Identifier: MIT
// Click rules of the file list and the mismatch list, and how the drive list reads its drives.

#include <tests/support/listingrules.h>
#include <tests/support/windowtest.h>

#include <engine/drawingcheck.h>

#include <ui/drivelist.h>
#include <ui/filelist.h>
#include <ui/form1.h>

#include <QAbstractItemView>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace blattwart::test {
namespace {

// Counts the clicks of the file list and the mismatch list in the window's event log.
class Form1Lists : public WindowOnFolder {
protected:
    // Folders, the folder to start in and the drives are all fixed before startWindow, because the
    // tests count on a window that opens on "eins" with its three drawings. The observer handed
    // over in the callback is what fills the log.
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("eins"),
                            {QStringLiteral("a.drw"), QStringLiteral("b.drw"), QStringLiteral("c.drw")});
        m_tree.makeDrawings(QStringLiteral("zwei"), {QStringLiteral("x.drw")});
        m_tree.startIn(QStringLiteral("eins"));
        m_drives = m_tree.drives({});
        startWindow([this](Form1 &form) { form.setEventObserver(log.observer()); });
    }

    // No test of this fixture empties the log, so its counts run on through a test: the 2 expected
    // after an arrow key includes the mouse click made before it.
    EventLog log;
    int fileClicks() const { return log.count(Event::FileClick); }
    int mismatchClicks() const { return log.count(Event::MismatchClick); }
};

// The window lists a folder by the listing rules: its drawings in the file list, its
// subfolders and links to folders below it in the directory list.
class Form1Listing : public WindowOnFolder {};

TEST_F(Form1Listing, ListsAFolderByTheListingRules)
{
    makeFolderOfEveryKind(m_folder);
    openWindowOn(m_folder);
    const ListingRules rules = listingRules();
    EXPECT_EQ(fileRows(), rules.drawings);
    QStringList subfolders;
    // The rules give bare names while the directory list's rows are compared as full paths, so
    // each name is first joined to the folder.
    for (const QString &name : rules.subfoldersThroughLinks)
        subfolders.append(EntryPath(m_folder, name));
    const QStringList rows = dirRows();
    // The rows up to and including the open folder are the chain leading to it, so only what
    // follows is compared. Were the folder missing, indexOf would give -1 and mid(0) every row,
    // chain included, and the comparison would show it.
    EXPECT_EQ(rows.mid(rows.indexOf(m_folder) + 1), subfolders);
}

TEST_F(Form1Lists, EveryMouseClickOnAFileClicksAlsoOnTheSelectedOne)
{
    clickFile(1);
    EXPECT_EQ(fileClicks(), 1);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw"));
    // The row is already selected, so the selection does not change here. A count tied to
    // selection changes would stay at 1.
    clickFile(1);
    EXPECT_EQ(fileClicks(), 2);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw"));
    // Sent to the viewport directly because it needs the Ctrl modifier, which in some of Qt's
    // selection modes toggles a selected row off.
    QTest::mouseClick(m_files->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      m_files->visualRect(m_files->model()->index(1, 0)).center());
    EXPECT_EQ(fileClicks(), 3);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw")); // Ctrl does not deselect
}

TEST_F(Form1Lists, RightClickSelectsNothingAndClicksNothing)
{
    // Aimed at the centre of a real row, so that only the button can be the reason why nothing
    // happens.
    QTest::mouseClick(m_files->viewport(), Qt::RightButton, {},
                      m_files->visualRect(m_files->model()->index(0, 0)).center());
    EXPECT_EQ(fileClicks(), 0);
    EXPECT_EQ(m_window->selectedFileName(), QString());
}

TEST_F(Form1Lists, ClickBelowTheLastFileSelectsNothingAndClicksNothing)
{
    // Three pixels above the lower edge of the viewport. This hits empty space only as long as the
    // three rows end above that point, so a fixture with many more files would break the test.
    QTest::mouseClick(m_files->viewport(), Qt::LeftButton, {}, QPoint(20, m_files->viewport()->height() - 3));
    EXPECT_EQ(fileClicks(), 0);
    EXPECT_EQ(m_window->selectedFileName(), QString());
}

TEST_F(Form1Lists, ArrowKeysClickOnEveryMove)
{
    // Gives the keys a row to start from and accounts for the first of the counted clicks.
    clickFile(0);
    QTest::keyClick(m_files, Qt::Key_Down);
    EXPECT_EQ(fileClicks(), 2);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw"));
    // Two key presses but one move, from b.drw to c.drw, so the count goes from 2 to 3 and not to
    // 4.
    QTest::keyClick(m_files, Qt::Key_Down);
    QTest::keyClick(m_files, Qt::Key_Down); // already on the last entry: no move, no click
    EXPECT_EQ(fileClicks(), 3);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("c.drw"));
    QTest::keyClick(m_files, Qt::Key_Up);
    EXPECT_EQ(fileClicks(), 4);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw"));
}

TEST_F(Form1Lists, SelectingAFileFromCodeClicksNothing)
{
    m_window->selectFile(2);
    EXPECT_EQ(m_window->selectedFileName(), QStringLiteral("c.drw"));
    // Row 7 lies past the three files. It clears the selection made just before instead of leaving
    // c.drw selected.
    m_window->selectFile(7);
    EXPECT_EQ(m_window->selectedFileName(), QString());
    EXPECT_EQ(fileClicks(), 0);
}

TEST_F(Form1Lists, ANewFolderReplacesTheFilesSelectsNothingAndClicksNothing)
{
    // Row 2 is selected first because the next folder has only row 0: the old selection must be
    // dropped, not carried over. The one click counted at the end is this one.
    clickFile(2);
    m_window->setFileFolder(m_tree.path(QStringLiteral("zwei")));
    EXPECT_EQ(m_window->fileCount(), 1);
    EXPECT_EQ(m_window->fileEntry(0), QStringLiteral("x.drw"));
    EXPECT_EQ(m_window->selectedFileName(), QString());
    EXPECT_EQ(fileClicks(), 1);
}

TEST_F(Form1Lists, MismatchListClicksOnlyForTheUser)
{
    m_window->showMismatchList();
    m_window->appendMismatch(QStringLiteral("B"), {}, {});
    m_window->appendMismatch(QStringLiteral("A"), {}, {});
    EXPECT_EQ(m_window->mismatchEntry(0), QStringLiteral("B")); // kept in the order appended
    EXPECT_EQ(m_window->mismatchEntry(1), QStringLiteral("A"));
    EXPECT_EQ(m_window->selectedMismatchIndex(), -1);
    clickMismatch(1);
    EXPECT_EQ(mismatchClicks(), 1);
    EXPECT_EQ(m_window->selectedMismatchIndex(), 1);
    // Moving by key from row 1 to row 0 counts like a mouse click, as it does in the file list.
    QTest::keyClick(m_mismatches, Qt::Key_Up);
    EXPECT_EQ(mismatchClicks(), 2);
    EXPECT_EQ(m_window->selectedMismatchIndex(), 0);
    // Row 0 is selected at this point. Neither clearing the list nor filling row 0 again may
    // select the new entry or count as a click.
    m_window->clearMismatches();
    m_window->appendMismatch(QStringLiteral("C"), {}, {});
    EXPECT_EQ(mismatchClicks(), 2);
    EXPECT_EQ(m_window->selectedMismatchIndex(), -1);
    EXPECT_EQ(m_window->mismatchEntry(0), QStringLiteral("C"));
    // Row 1 held "A" before the clearing. An index past the end gives an empty string.
    EXPECT_EQ(m_window->mismatchEntry(1), QString());
}

TEST_F(Form1Lists, CounterIsKeptOutsideTheWindow)
{
    EXPECT_EQ(m_window->counter(), QStringLiteral("Counter"));
    m_window->setCounter(QStringLiteral("40000"));
    EXPECT_EQ(m_window->counter(), QStringLiteral("40000"));
    EXPECT_FALSE(control(*m_window, "StrOut")->isVisible());
}

TEST(FileList, ListsMoreEntriesThanA16BitCountHolds)
{
    WindowFolders folders;
    // Above 32767, the largest signed 16-bit number: held in one, 40000 would turn into -25536.
    constexpr int Count = 40000;
    QString folder;
#ifdef BLATTWART_BIG_FOLDERS
    // Made beside the build by tests/hardening/bigfolders.sh: teil.drw.0 .. teil.drw.39999.
    if (QFile::exists(QStringLiteral(BLATTWART_BIG_FOLDERS "/ready")))
        folder = QDir::toNativeSeparators(QStringLiteral(BLATTWART_BIG_FOLDERS "/numbered"));
#endif
    // Still empty if no folder was prepared beside the build, so the test then makes the same
    // names itself, which is slower.
    if (folder.isEmpty()) {
        folder = folders.makeFolder(QStringLiteral("viele"));
        for (int i = 0; i < Count; ++i) {
            writeFile(folder + QStringLiteral("/teil.drw.") + QString::number(i), QByteArray());
            // A fatal failure inside writeFile leaves only that function. Without this check the
            // loop would go on and could report thousands of failures.
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    FileList list;
    list.resize(257, 97);
    list.setFolder(folder);
    ASSERT_EQ(list.count(), Count);
    EXPECT_EQ(list.entry(0), QStringLiteral("teil.drw.0"));
    // Versions are ordered as numbers. Ordered as text, teil.drw.9999 would come last.
    EXPECT_EQ(list.entry(Count - 1), QStringLiteral("teil.drw.39999"));
    list.selectRow(Count - 1);
    EXPECT_EQ(list.selectedName(), QStringLiteral("teil.drw.39999"));
    // With this set, QListView takes one row's size for all of them instead of measuring 40000
    // rows.
    EXPECT_TRUE(list.uniformItemSizes());
}

TEST(DriveList, ReadsItsDrivesAfreshWhenOpenedAndKeepsTheSelection)
{
    // Drive values and folders in the platform's own form: drive letters or mount paths.
#ifdef Q_OS_WIN
    const QString root = QStringLiteral("c:"), a = QStringLiteral("d:"), b = QStringLiteral("e:");
    const QString folderOnA = QStringLiteral("d:\\zeichnungen"), folderOnB = QStringLiteral("e:\\x");
#else
    const QString root = QStringLiteral("/"), a = QStringLiteral("/media/a"), b = QStringLiteral("/media/b");
    const QString folderOnA = QStringLiteral("/media/a/zeichnungen"), folderOnB = QStringLiteral("/media/b/x");
#endif
    QStringList volumes{root, a};
    // The source captures the list of volumes by reference, so assigning to it later acts like
    // plugging drives in and out.
    DriveList list([&volumes] { return volumes; });
    QSignalSpy changes(&list, &DriveList::driveChanged);
    list.selectDriveOf(folderOnA);
    EXPECT_EQ(list.value(), a);
    EXPECT_EQ(changes.count(), 1);

    volumes = {root, b}; // a unplugged, b plugged in
    EXPECT_EQ(list.drives(), (QStringList{root, a})); // not read again while navigating
    // Opening the popup is what triggers the new reading. The source now gives root and b; a is
    // missing from it but selected, so it is added at the end and no change is signalled.
    list.showPopup();
    list.hidePopup();
    EXPECT_EQ(list.drives(), (QStringList{root, b, a})); // selected one kept
    EXPECT_EQ(list.value(), a);
    EXPECT_EQ(changes.count(), 1);
    list.selectDriveOf(b);
    EXPECT_EQ(list.value(), b);
    EXPECT_EQ(changes.count(), 2);
    list.selectDriveOf(folderOnB); // the same drive: no change
    EXPECT_EQ(changes.count(), 2);
}

#ifndef Q_OS_WIN // mount paths and the volumes not offered are the POSIX drive list's
TEST(DriveList, ShowsEachLabelBesideItsMountPathAndGivesTheBareValue)
{
    // The fields are the value, the label and whether the drive is offered. The label goes in
    // brackets after the value, and a drive without one shows its value alone.
    DriveList list([] {
        return QList<Drive>{{QStringLiteral("/"), QStringLiteral("Debian"), true},
                            {QStringLiteral("/media/k/usb"), QStringLiteral("STICK"), true},
                            {QStringLiteral("/mnt/daten"), QString(), true}};
    });
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), QStringLiteral("/ [Debian]"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("/media/k/usb [STICK]"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("/mnt/daten"));
    EXPECT_EQ(list.drives(), (QStringList{"/", "/media/k/usb", "/mnt/daten"}));
    EXPECT_EQ(list.value(), QStringLiteral("/"));
    // Both "/" and "/media/k/usb" hold this folder; the longer mount path wins.
    list.selectDriveOf(QStringLiteral("/media/k/usb/Zeichnungen"));
    EXPECT_EQ(list.value(), QStringLiteral("/media/k/usb"));
    EXPECT_EQ(list.currentText(), QStringLiteral("/media/k/usb [STICK]"));
}

// A system mount is not offered, but once a folder or a saved drive value lies on it, it is
// listed and selected like any other, and stays listed while it is mounted.
TEST(DriveList, ListsAVolumeItDoesNotOfferOnceSomethingLiesOnIt)
{
    QList<Drive> volumes{{QStringLiteral("/"), QString(), true},
                         {QStringLiteral("/boot/efi"), QStringLiteral("EFI"), false},
                         {QStringLiteral("/media/k/usb"), QString(), true},
                         {QStringLiteral("/snap/core/1"), QString(), false}};
    DriveList list([&volumes] { return volumes; });
    QSignalSpy changes(&list, &DriveList::driveChanged);
    EXPECT_EQ(list.drives(), (QStringList{"/", "/media/k/usb"}));

    // The volume takes its place in the source's order, between "/" and the stick, and is not
    // added at the end.
    list.selectDriveOf(QStringLiteral("/boot/efi/EFI/debian"));
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"}));
    EXPECT_EQ(list.value(), QStringLiteral("/boot/efi"));
    EXPECT_EQ(list.currentText(), QStringLiteral("/boot/efi [EFI]"));
    EXPECT_EQ(changes.count(), 1);

    list.selectDriveOf(QStringLiteral("/media/k/usb"));
    EXPECT_EQ(changes.count(), 2);
    // Read again while another drive is selected, so /boot/efi stays because it was listed before
    // and is still mounted, not because it is selected.
    list.showPopup();
    list.hidePopup();
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"})); // still listed
    EXPECT_EQ(list.value(), QStringLiteral("/media/k/usb"));

    list.selectDriveOf(QStringLiteral("/snap")); // "/" holds it, not /snap/core/1
    EXPECT_EQ(list.value(), QStringLiteral("/"));
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"}));
    EXPECT_EQ(changes.count(), 3);

    volumes.removeAt(1); // /boot/efi unmounted
    // Gone from the source and not selected, /boot/efi is dropped at this reading. The selection
    // stays on "/", so the count of changes stays at 3.
    list.showPopup();
    list.hidePopup();
    EXPECT_EQ(list.drives(), (QStringList{"/", "/media/k/usb"}));
    EXPECT_EQ(changes.count(), 3);
}
#endif

// The list starts from the source's light reading, and reads the drives in full only when opened.
TEST(DriveList, StartsFromTheStartReadingAndReadsInFullWhenOpened)
{
#ifdef Q_OS_WIN
    const QString root = QStringLiteral("c:"), share = QStringLiteral("z:");
#else
    const QString root = QStringLiteral("/"), share = QStringLiteral("/mnt/share");
#endif
    int fullReadings = 0;
    int startReadings = 0;
    DriveList list(DriveSource([&] {
                       // The two readings differ only in the root's label and are counted apart,
                       // so the test can tell which one the list asked for and when.
                       ++fullReadings;
                       return QList<Drive>{{root, QStringLiteral("System"), true}, {share, QString(), true}};
                   }).withStartReading([&] {
                       ++startReadings;
                       return QList<Drive>{{root, QString(), true}, {share, QString(), true}};
                   }));
    EXPECT_EQ(startReadings, 1);
    EXPECT_EQ(fullReadings, 0);
    EXPECT_EQ(list.drives(), (QStringList{root, share}));
    // The share is found among the drives of the start reading, so selecting it needs no full one.
    list.selectDriveOf(share);
    EXPECT_EQ(list.value(), share);
    EXPECT_EQ(fullReadings, 0) << "read in full while navigating";
    list.showPopup();
    list.hidePopup();
    EXPECT_EQ(fullReadings, 1);
    EXPECT_EQ(startReadings, 1);
    EXPECT_EQ(list.value(), share);
}

// What the drive list starts with, from the mount table alone, holds every drive that asking
// the volumes gives, offered alike.
TEST(DriveList, UnaskedSystemDrivesHoldTheAskedOnes)
{
    const QList<Drive> unasked = systemDrivesUnasked();
    for (const Drive &drive : systemDrives()) {
        // Matched by value alone, since labels may differ between the two readings. Drives found
        // only in the unasked reading are allowed: the check runs one way.
        const auto same = std::find_if(unasked.begin(), unasked.end(),
                                       [&drive](const Drive &d) { return d.value == drive.value; });
        // Must be fatal, because the next line dereferences the iterator.
        ASSERT_NE(same, unasked.end()) << drive.value.toStdString();
        EXPECT_EQ(same->offered, drive.offered) << drive.value.toStdString();
    }
}

TEST(DriveList, SystemDrivesAreFoldersWithTheRootAmongThem)
{
    QStringList drives;
    for (const Drive &drive : systemDrives())
        drives.append(drive.value);
    ASSERT_FALSE(drives.isEmpty());
#ifndef Q_OS_WIN
    EXPECT_TRUE(drives.contains(QStringLiteral("/")));
    for (const QString &drive : drives)
        EXPECT_TRUE(QFileInfo(drive).isDir()) << drive.toStdString();
#endif
    // removeDuplicates returns how many entries it removed, so 0 means that each drive is listed
    // once.
    EXPECT_EQ(drives.removeDuplicates(), 0);
}

} // namespace
} // namespace blattwart::test
