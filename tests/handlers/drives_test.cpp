// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>

#include <handlers/drives.h>

#include <gtest/gtest.h>

namespace blattwart {
namespace {

// Checks how drive and folder texts are taken apart and matched, for Windows and Posix rules
// alike. The path style is an argument of every call, so both sets of rows run on any platform.
// The first tables cover pure text: the share in a network path, the root of a drive and the drive
// text of a folder. The last two look texts up in the fixed drive lists below, first for the index
// of the matching drive, then for whether a folder belongs to a given one.
constexpr PathStyle W = PathStyle::Windows;
constexpr PathStyle P = PathStyle::Posix;

// Lets the rows hold plain literals; the strings are made only when a test runs or prints its row.
QString s(const char16_t *text) { return QString::fromUtf16(text); }

const char *styleName(PathStyle style) { return style == W ? "Windows" : "Posix"; }

struct ShareRow {
    PathStyle style;
    const char16_t *text;
    // Empty when the text names no complete share.
    const char16_t *share;
};

// The quotes keep an empty or blank text visible in a failure message.
void PrintTo(const ShareRow &row, std::ostream *os)
{
    *os << styleName(row.style) << " '" << s(row.text).toStdString() << "'";
}

class ShareRootTest : public ::testing::TestWithParam<ShareRow> {};

// The share keeps the case it was written in and loses a closing separator and everything below
// it.
TEST_P(ShareRootTest, IsTheServerAndTheShareNameAndNothingShorter)
{
    const ShareRow &row = GetParam();
    EXPECT_EQ(shareRoot(s(row.text), row.style), s(row.share));
}

// Both parts must be there: a server alone gives nothing, nor does an empty server name as in
// three backslashes and a share. The prefixes with ? and . look like servers but name devices, and
// under Posix rules nothing is a share.
INSTANTIATE_TEST_SUITE_P(Drives, ShareRootTest, ::testing::Values(
    ShareRow{W, u"\\\\server\\share", u"\\\\server\\share"},
    ShareRow{W, u"\\\\Server\\Freigabe\\Zeichnungen\\Alt", u"\\\\Server\\Freigabe"},
    ShareRow{W, u"\\\\server\\share\\", u"\\\\server\\share"},
    ShareRow{W, u"\\\\server", u""},
    ShareRow{W, u"\\\\server\\", u""},
    ShareRow{W, u"\\\\", u""},
    ShareRow{W, u"\\\\\\share", u""},
    ShareRow{W, u"\\", u""},
    ShareRow{W, u"\\Zeichnungen", u""},
    ShareRow{W, u"C:\\Zeichnungen", u""},
    ShareRow{W, u"c:", u""},
    ShareRow{W, u"\\\\?\\C:\\Zeichnungen", u""},
    ShareRow{W, u"\\\\.\\pipe\\x", u""},
    ShareRow{P, u"\\\\server\\share", u""},
    ShareRow{P, u"//server/share", u""}));

struct ProbeRow {
    PathStyle style;
    // The drive as the list shows it, possibly with a label in brackets after the letter.
    const char16_t *driveValue;
    const char16_t *probe;
    const char16_t *rootFolder;
};

void PrintTo(const ProbeRow &row, std::ostream *os)
{
    *os << styleName(row.style) << " '" << s(row.driveValue).toStdString() << "'";
}

class DriveRootTest : public ::testing::TestWithParam<ProbeRow> {};

TEST_P(DriveRootTest, ProbeKeepsTheLettersCaseAndTheRootFolderIsAsTheDirectoryListReportsIt)
{
    const ProbeRow &row = GetParam();
    EXPECT_EQ(rootProbe(s(row.driveValue), row.style), s(row.probe));
    EXPECT_EQ(driveRootFolder(s(row.driveValue), row.style), s(row.rootFolder));
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveRootTest, ::testing::Values(
    ProbeRow{W, u"c:", u"c:\\", u"C:\\"},
    ProbeRow{W, u"D:", u"D:\\", u"D:\\"},
    ProbeRow{W, u"e: [Daten]", u"e:\\", u"E:\\"},
    ProbeRow{W, u"", u":\\", u":\\"},
    ProbeRow{W, u"\\\\server\\Freigabe", u"\\\\server\\Freigabe\\", u"\\\\server\\Freigabe"},
    ProbeRow{P, u"/", u"/", u"/"},
    ProbeRow{P, u"/media/usb", u"/media/usb", u"/media/usb"},
    ProbeRow{P, u"c:", u"c:", u"c:"}));

struct FolderTextRow {
    PathStyle style;
    const char16_t *folder;
    const char16_t *driveText;
};

void PrintTo(const FolderTextRow &row, std::ostream *os)
{
    *os << styleName(row.style) << " '" << s(row.folder).toStdString() << "'";
}

class DriveTextOfFolderTest : public ::testing::TestWithParam<FolderTextRow> {};

// Windows rules cut the folder down to its drive root or share; Posix rules return it whole, as
// the path alone doesn't tell where a volume begins.
TEST_P(DriveTextOfFolderTest, GivesTheRootOrTheWholeFolder)
{
    const FolderTextRow &row = GetParam();
    EXPECT_EQ(driveTextOfFolder(s(row.folder), row.style), s(row.driveText));
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveTextOfFolderTest, ::testing::Values(
    FolderTextRow{W, u"C:\\", u"C:\\"},
    FolderTextRow{W, u"C:\\Zeichnungen\\Alt", u"C:\\"},
    // A folder on a share gives the share, never a part of its name.
    FolderTextRow{W, u"\\\\server\\share", u"\\\\server\\share"},
    FolderTextRow{W, u"\\\\server\\share\\Zeichnungen\\Alt", u"\\\\server\\share"},
    FolderTextRow{P, u"/", u"/"},
    FolderTextRow{P, u"/home/k/Zeichnungen", u"/home/k/Zeichnungen"}));

struct FindRow {
    PathStyle style;
    const char16_t *text;
    qsizetype index; // into the style's drive list below, -1 for none
};

// The rows refer to these entries by position, so a new entry in front of others shifts the
// expected indexes. The label and the mixed case of the share are there to be ignored in the
// search.
const QStringList windowsDrives{QStringLiteral("a:"), QStringLiteral("c: [System]"),
                                QStringLiteral("d:"), QStringLiteral("\\\\Server\\Freigabe")};
// Out of order on purpose: the longest holder wins, not the first or the last.
const QStringList posixVolumes{QStringLiteral("/media/usb"), QStringLiteral("/"),
                               QStringLiteral("/media/usb/inner"), QStringLiteral("/home")};

// Returns the shared list by reference; the tests only read it.
const QStringList &drivesOf(PathStyle style)
{
    return style == W ? windowsDrives : posixVolumes;
}

void PrintTo(const FindRow &row, std::ostream *os)
{
    *os << styleName(row.style) << " '" << s(row.text).toStdString() << "'";
}

class FindDriveTest : public ::testing::TestWithParam<FindRow> {};

// A text may be a bare letter, a drive, a list entry with its label or a folder deep below; each
// leads to the entry that holds it, or to -1.
TEST_P(FindDriveTest, SelectsTheDriveThatTheTextNames)
{
    const FindRow &row = GetParam();
    EXPECT_EQ(findDrive(drivesOf(row.style), s(row.text), row.style), row.index);
}

// A volume matches only up to a separator: /media/usbstick is not on /media/usb and falls to "/"
// at index 1, while /media/usb/innerer falls to /media/usb at index 0. Case is ignored for Windows
// but counts for Posix, so /HOME also ends at "/". A relative path has no holder.
INSTANTIATE_TEST_SUITE_P(Drives, FindDriveTest, ::testing::Values(
    FindRow{W, u"C:", 1},
    FindRow{W, u"c:\\", 1},
    FindRow{W, u"C:\\Zeichnungen\\Alt", 1},
    FindRow{W, u"c: [System]", 1},
    FindRow{W, u"D", 2},
    FindRow{W, u"a:", 0},
    FindRow{W, u"x:", -1},
    FindRow{W, u"", -1},
    FindRow{W, u"\\\\server\\freigabe", 3},
    FindRow{W, u"\\\\SERVER\\Freigabe\\Zeichnungen", 3},
    FindRow{W, u"\\\\server\\andere", -1},
    FindRow{W, u"\\\\server", -1},
    FindRow{W, u"\\", -1},
    FindRow{P, u"/", 1},
    FindRow{P, u"/etc", 1},
    FindRow{P, u"/media/usb", 0},
    FindRow{P, u"/media/usb/x/y", 0},
    FindRow{P, u"/media/usbstick", 1},
    FindRow{P, u"/media/usb/inner", 2},
    FindRow{P, u"/media/usb/inner/z", 2},
    FindRow{P, u"/media/usb/innerer", 0},
    FindRow{P, u"/HOME", 1},
    FindRow{P, u"relative/path", -1},
    FindRow{P, u"", -1}));

struct OnDriveRow {
    PathStyle style;
    const char16_t *folder;
    // Need not be spelled like the list entry: "C:" also stands for "c: [System]".
    const char16_t *driveValue;
    bool onDrive;
};

void PrintTo(const OnDriveRow &row, std::ostream *os)
{
    *os << styleName(row.style) << " '" << s(row.folder).toStdString() << "' on '"
        << s(row.driveValue).toStdString() << "'";
}

class FolderIsOnDriveTest : public ::testing::TestWithParam<OnDriveRow> {};

// The whole drive list goes in, because comparing the folder with one drive can't tell whether
// another volume holds it more closely.
TEST_P(FolderIsOnDriveTest, AsksTheVolumeThatHoldsTheFolder)
{
    const OnDriveRow &row = GetParam();
    EXPECT_EQ(folderIsOnDrive(drivesOf(row.style), s(row.folder), s(row.driveValue), row.style),
              row.onDrive);
}

// /media/usb/inner is a volume of its own, so it is not on /media/usb although its path begins
// with it. An empty folder is on no drive, and two shares of the same server stay apart.
INSTANTIATE_TEST_SUITE_P(Drives, FolderIsOnDriveTest, ::testing::Values(
    OnDriveRow{W, u"C:\\Zeichnungen", u"c: [System]", true},
    OnDriveRow{W, u"c:\\", u"C:", true},
    OnDriveRow{W, u"C:\\Zeichnungen", u"d:", false},
    OnDriveRow{W, u"", u"c:", false},
    OnDriveRow{W, u"\\\\server\\freigabe\\Zeichnungen", u"\\\\Server\\Freigabe", true},
    OnDriveRow{W, u"\\\\server\\freigabe", u"\\\\Server\\Freigabe", true},
    OnDriveRow{W, u"\\\\server\\andere\\Zeichnungen", u"\\\\Server\\Freigabe", false},
    OnDriveRow{W, u"\\\\server\\freigabe", u"c:", false},
    OnDriveRow{W, u"C:\\Zeichnungen", u"\\\\Server\\Freigabe", false},
    OnDriveRow{P, u"/home/k", u"/home", true},
    OnDriveRow{P, u"/home", u"/home", true},
    OnDriveRow{P, u"/media/usb/x", u"/media/usb", true},
    // "/" is a prefix of every folder, but it holds only those no other volume holds.
    OnDriveRow{P, u"/media/usb/x", u"/", false},
    OnDriveRow{P, u"/media/usb/inner", u"/media/usb", false},
    OnDriveRow{P, u"/etc", u"/", true},
    OnDriveRow{P, u"/etc", u"/media/usb", false}));

} // namespace
} // namespace blattwart
