// SPDX-License-Identifier: MIT
// Click rules of the file list and the mismatch list, and how the drive list reads its drives.

#include <tests/support/windowtest.h>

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
class Form1Lists : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeSettings();
        folders.makeDrawings(QStringLiteral("eins"),
                             {QStringLiteral("a.drw"), QStringLiteral("b.drw"), QStringLiteral("c.drw")});
        folders.makeDrawings(QStringLiteral("zwei"), {QStringLiteral("x.drw")});
        folders.startIn(QStringLiteral("eins"));
        form = std::make_unique<Form1>(folders.drives({}));
        form->setEventObserver(log.observer());
        showAndActivate(*form);
        fileList = qobject_cast<QAbstractItemView *>(control(*form, "File1"));
        mismatchList = qobject_cast<QAbstractItemView *>(control(*form, "List1"));
        ASSERT_TRUE(fileList && mismatchList);
    }

    static void click(QAbstractItemView *view, int row)
    {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        ASSERT_TRUE(rect.isValid()) << row;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

    WindowFolders folders;
    std::unique_ptr<Form1> form;
    QAbstractItemView *fileList = nullptr;
    QAbstractItemView *mismatchList = nullptr;
    EventLog log;
    int fileClicks() const { return log.count(Event::FileClick); }
    int mismatchClicks() const { return log.count(Event::MismatchClick); }
};

TEST_F(Form1Lists, EveryMouseClickOnAFileClicksAlsoOnTheSelectedOne)
{
    click(fileList, 1);
    EXPECT_EQ(fileClicks(), 1);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("b.drw"));
    click(fileList, 1);
    EXPECT_EQ(fileClicks(), 2);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("b.drw"));
    QTest::mouseClick(fileList->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      fileList->visualRect(fileList->model()->index(1, 0)).center());
    EXPECT_EQ(fileClicks(), 3);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("b.drw")); // Ctrl does not deselect
}

TEST_F(Form1Lists, RightClickSelectsNothingAndClicksNothing)
{
    QTest::mouseClick(fileList->viewport(), Qt::RightButton, {},
                      fileList->visualRect(fileList->model()->index(0, 0)).center());
    EXPECT_EQ(fileClicks(), 0);
    EXPECT_EQ(form->selectedFileName(), QString());
}

TEST_F(Form1Lists, ClickBelowTheLastFileSelectsNothingAndClicksNothing)
{
    QTest::mouseClick(fileList->viewport(), Qt::LeftButton, {}, QPoint(20, fileList->viewport()->height() - 3));
    EXPECT_EQ(fileClicks(), 0);
    EXPECT_EQ(form->selectedFileName(), QString());
}

TEST_F(Form1Lists, ArrowKeysClickOnEveryMove)
{
    click(fileList, 0);
    QTest::keyClick(fileList, Qt::Key_Down);
    EXPECT_EQ(fileClicks(), 2);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("b.drw"));
    QTest::keyClick(fileList, Qt::Key_Down);
    QTest::keyClick(fileList, Qt::Key_Down); // already on the last entry: no move, no click
    EXPECT_EQ(fileClicks(), 3);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("c.drw"));
    QTest::keyClick(fileList, Qt::Key_Up);
    EXPECT_EQ(fileClicks(), 4);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("b.drw"));
}

TEST_F(Form1Lists, SelectingAFileFromCodeClicksNothing)
{
    form->selectFile(2);
    EXPECT_EQ(form->selectedFileName(), QStringLiteral("c.drw"));
    form->selectFile(7);
    EXPECT_EQ(form->selectedFileName(), QString());
    EXPECT_EQ(fileClicks(), 0);
}

TEST_F(Form1Lists, ANewFolderReplacesTheFilesSelectsNothingAndClicksNothing)
{
    click(fileList, 2);
    form->setFileFolder(folders.path(QStringLiteral("zwei")));
    EXPECT_EQ(form->fileCount(), 1);
    EXPECT_EQ(form->fileEntry(0), QStringLiteral("x.drw"));
    EXPECT_EQ(form->selectedFileName(), QString());
    EXPECT_EQ(fileClicks(), 1);
}

TEST_F(Form1Lists, MismatchListClicksOnlyForTheUser)
{
    form->showMismatchList();
    form->appendMismatch(QStringLiteral("B"), {}, {});
    form->appendMismatch(QStringLiteral("A"), {}, {});
    EXPECT_EQ(form->mismatchEntry(0), QStringLiteral("B")); // kept in the order appended
    EXPECT_EQ(form->mismatchEntry(1), QStringLiteral("A"));
    EXPECT_EQ(form->selectedMismatchIndex(), -1);
    click(mismatchList, 1);
    EXPECT_EQ(mismatchClicks(), 1);
    EXPECT_EQ(form->selectedMismatchIndex(), 1);
    QTest::keyClick(mismatchList, Qt::Key_Up);
    EXPECT_EQ(mismatchClicks(), 2);
    EXPECT_EQ(form->selectedMismatchIndex(), 0);
    form->clearMismatches();
    form->appendMismatch(QStringLiteral("C"), {}, {});
    EXPECT_EQ(mismatchClicks(), 2);
    EXPECT_EQ(form->selectedMismatchIndex(), -1);
    EXPECT_EQ(form->mismatchEntry(0), QStringLiteral("C"));
    EXPECT_EQ(form->mismatchEntry(1), QString());
}

TEST_F(Form1Lists, CounterIsKeptOutsideTheWindow)
{
    EXPECT_EQ(form->counter(), QStringLiteral("Counter"));
    form->setCounter(QStringLiteral("40000"));
    EXPECT_EQ(form->counter(), QStringLiteral("40000"));
    EXPECT_FALSE(control(*form, "StrOut")->isVisible());
}

TEST(FileList, ListsMoreEntriesThanA16BitCountHolds)
{
    WindowFolders folders;
    constexpr int Count = 40000;
    QString folder;
#ifdef BLATTWART_BIG_FOLDERS
    // Made beside the build by tests/hardening/bigfolders.sh: teil.drw.0 .. teil.drw.39999.
    if (QFile::exists(QStringLiteral(BLATTWART_BIG_FOLDERS "/ready")))
        folder = QDir::toNativeSeparators(QStringLiteral(BLATTWART_BIG_FOLDERS "/numbered"));
#endif
    if (folder.isEmpty()) {
        folder = folders.makeFolder(QStringLiteral("viele"));
        for (int i = 0; i < Count; ++i) {
            writeFile(folder + QStringLiteral("/teil.drw.") + QString::number(i), QByteArray());
            ASSERT_FALSE(HasFatalFailure());
        }
    }
    FileList list;
    list.resize(257, 97);
    list.setFolder(folder);
    ASSERT_EQ(list.count(), Count);
    EXPECT_EQ(list.entry(0), QStringLiteral("teil.drw.0"));
    EXPECT_EQ(list.entry(Count - 1), QStringLiteral("teil.drw.39999"));
    list.selectRow(Count - 1);
    EXPECT_EQ(list.selectedName(), QStringLiteral("teil.drw.39999"));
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
    DriveList list([&volumes] { return volumes; });
    QSignalSpy changes(&list, &DriveList::driveChanged);
    list.selectDriveOf(folderOnA);
    EXPECT_EQ(list.value(), a);
    EXPECT_EQ(changes.count(), 1);

    volumes = {root, b}; // a unplugged, b plugged in
    EXPECT_EQ(list.drives(), (QStringList{root, a})); // not read again while navigating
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

    list.selectDriveOf(QStringLiteral("/boot/efi/EFI/debian"));
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"}));
    EXPECT_EQ(list.value(), QStringLiteral("/boot/efi"));
    EXPECT_EQ(list.currentText(), QStringLiteral("/boot/efi [EFI]"));
    EXPECT_EQ(changes.count(), 1);

    list.selectDriveOf(QStringLiteral("/media/k/usb"));
    EXPECT_EQ(changes.count(), 2);
    list.showPopup();
    list.hidePopup();
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"})); // still listed
    EXPECT_EQ(list.value(), QStringLiteral("/media/k/usb"));

    list.selectDriveOf(QStringLiteral("/snap")); // "/" holds it, not /snap/core/1
    EXPECT_EQ(list.value(), QStringLiteral("/"));
    EXPECT_EQ(list.drives(), (QStringList{"/", "/boot/efi", "/media/k/usb"}));
    EXPECT_EQ(changes.count(), 3);

    volumes.removeAt(1); // /boot/efi unmounted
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
                       ++fullReadings;
                       return QList<Drive>{{root, QStringLiteral("System"), true}, {share, QString(), true}};
                   }).withStartReading([&] {
                       ++startReadings;
                       return QList<Drive>{{root, QString(), true}, {share, QString(), true}};
                   }));
    EXPECT_EQ(startReadings, 1);
    EXPECT_EQ(fullReadings, 0);
    EXPECT_EQ(list.drives(), (QStringList{root, share}));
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
        const auto same = std::find_if(unasked.begin(), unasked.end(),
                                       [&drive](const Drive &d) { return d.value == drive.value; });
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
    EXPECT_EQ(drives.removeDuplicates(), 0);
}

} // namespace
} // namespace blattwart::test
