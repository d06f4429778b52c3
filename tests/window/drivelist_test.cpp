// SPDX-License-Identifier: MIT
// The drive list's entries for network shares, in the Windows style on any machine.

#include <tests/support/printers.h>

#include <ui/drivelist.h>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

const QString Share = QStringLiteral("\\\\server\\freigabe");

class DriveListShares : public ::testing::Test {
protected:
    DriveListShares()
        : list([] { return QStringList{QStringLiteral("c:"), QStringLiteral("y:")}; }, nullptr,
               PathStyle::Windows)
    {
        list.selectDriveOf(QStringLiteral("C:\\Zeichnungen"));
        QObject::connect(&list, &DriveList::driveChanged, [this] { ++changes; });
    }

    DriveList list;
    int changes = 0;
};

// The share stands in for a drive letter while its folder is open: a drive letter picked then
// is a change of the drive.
TEST_F(DriveListShares, AFolderOnAShareListsItsShareAfterTheDrivesAndSelectsIt)
{
    list.selectDriveOf(Share + QStringLiteral("\\Zeichnungen\\Alt"));

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.value(), Share);
    EXPECT_EQ(list.currentText(), Share);
    EXPECT_EQ(list.drives(), (QStringList{QStringLiteral("c:"), QStringLiteral("y:"), Share}));

    list.selectDriveOf(QStringLiteral("C:\\"));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(list.value(), QStringLiteral("c:"));
}

TEST_F(DriveListShares, AShareIsListedOnceAndStaysWhenTheDrivesAreReadAgain)
{
    list.selectDriveOf(Share);
    list.selectDriveOf(QStringLiteral("C:\\"));
    list.selectDriveOf(QStringLiteral("\\\\SERVER\\Freigabe\\Zeichnungen"));
    list.refresh();

    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.value(), Share);
    EXPECT_EQ(list.drives(), (QStringList{QStringLiteral("c:"), QStringLiteral("y:"), Share}));
}

// Texts that name no share and no drive leave the list as it is.
TEST_F(DriveListShares, ATextWithoutAShareSelectsNothingNew)
{
    for (const QString &text : {QStringLiteral("\\\\"), QStringLiteral("\\"),
                                QStringLiteral("\\\\server"), QStringLiteral("\\\\server\\")}) {
        SCOPED_TRACE(text.toStdString());
        list.selectDriveOf(text);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(list.value(), QStringLiteral("c:"));
        EXPECT_EQ(list.drives(), (QStringList{QStringLiteral("c:"), QStringLiteral("y:")}));
    }
}

// A network drive shows its share beside its letter, in the form of every label.
TEST(DriveListLabels, AMappedDriveShowsItsShare)
{
    DriveList list([] { return QList<Drive>{{QStringLiteral("c:"), {}, true},
                                            {QStringLiteral("z:"), Share, true}}; },
                   nullptr, PathStyle::Windows);

    EXPECT_EQ(list.itemText(0), QStringLiteral("c:"));
    EXPECT_EQ(list.itemText(1), QStringLiteral("z: [\\\\server\\freigabe]"));
    EXPECT_EQ(list.drives(), (QStringList{QStringLiteral("c:"), QStringLiteral("z:")}));
}

} // namespace
} // namespace blattwart::test
