// SPDX-License-Identifier: MIT
// The directory list's path form and its chain of folders, as text.

#include <tests/support/windowtest.h>

#include <ui/dirlistmodel.h>

#include <engine/filenames.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

struct FolderRow {
    const char *label;
    PathStyle style;
    const char *given;
    const char *normalised;
    QStringList chain;
};

void PrintTo(const FolderRow &row, std::ostream *os)
{
    *os << row.label;
}

// The current folder that the rows' relative and rootless folders lie on, in each style's form.
QString madeUpCurrentFolder(PathStyle style, const char *share = nullptr)
{
    if (share)
        return QString::fromUtf8(share) + QStringLiteral("\\Projekte");
    return style == PathStyle::Windows ? QStringLiteral("D:\\Projekte\\2024") : QStringLiteral("/home/k/Projekte");
}

class FolderForm : public ::testing::TestWithParam<FolderRow> {};

// Both styles on every platform by their text rules; a row of the native style that does not
// lie on the current folder gives the same through the program's own rules.
TEST_P(FolderForm, IsNormalisedAndSplitIntoItsChain)
{
    const FolderRow &row = GetParam();
    const QString given = QString::fromUtf8(row.given);
    bool askedForCurrent = false;
    const QString normalised = normalisedFolder(given, row.style, [&] {
        askedForCurrent = true;
        return madeUpCurrentFolder(row.style);
    });
    EXPECT_EQ(normalised, QString::fromUtf8(row.normalised));
    EXPECT_EQ(folderChain(normalised, row.style), row.chain);
    if (row.style == NativePathStyle && !askedForCurrent) {
        EXPECT_EQ(normalisedFolder(given), normalised);
    }
}

INSTANTIATE_TEST_SUITE_P(BothStyles, FolderForm, ::testing::Values(
    FolderRow{"WindowsRoot", PathStyle::Windows, "C:\\", "C:\\", {"C:\\"}},
    FolderRow{"WindowsBareDrive", PathStyle::Windows, "C:", "C:\\", {"C:\\"}},
    FolderRow{"WindowsClosingSeparator", PathStyle::Windows, "C:\\Zeichnungen\\", "C:\\Zeichnungen",
              {"C:\\", "C:\\Zeichnungen"}},
    FolderRow{"WindowsForwardSlashes", PathStyle::Windows, "c:/Zeichnungen/Alt", "c:\\Zeichnungen\\Alt",
              {"c:\\", "c:\\Zeichnungen", "c:\\Zeichnungen\\Alt"}},
    // A folder on a network share: the share is the top of its chain.
    FolderRow{"WindowsShareFolder", PathStyle::Windows, "\\\\server\\freigabe\\Zeichnungen\\",
              "\\\\server\\freigabe\\Zeichnungen",
              {"\\\\server\\freigabe", "\\\\server\\freigabe\\Zeichnungen"}},
    FolderRow{"WindowsShareRoot", PathStyle::Windows, "\\\\server\\freigabe\\", "\\\\server\\freigabe",
              {"\\\\server\\freigabe"}},
    FolderRow{"WindowsShareWithDots", PathStyle::Windows, "//server/freigabe/a/../b", "\\\\server\\freigabe\\b",
              {"\\\\server\\freigabe", "\\\\server\\freigabe\\b"}},
    // Texts that name no folder: the directory list stays where it is.
    FolderRow{"WindowsServerAlone", PathStyle::Windows, "\\\\server", "", {}},
    FolderRow{"WindowsTwoSeparators", PathStyle::Windows, "\\\\", "", {}},
    FolderRow{"WindowsAboveTheShare", PathStyle::Windows, "\\\\server\\freigabe\\..", "", {}},
    FolderRow{"WindowsEmpty", PathStyle::Windows, "", "", {}},
    // What lies on the current folder (D:\Projekte\2024): a relative folder, and a rootless one on its
    // drive; a folder relative to a drive's own current folder ("C:Alt") is left to the system.
    FolderRow{"WindowsRelative", PathStyle::Windows, "unten\\.\\tiefer", "D:\\Projekte\\2024\\unten\\tiefer",
              {"D:\\", "D:\\Projekte", "D:\\Projekte\\2024", "D:\\Projekte\\2024\\unten",
               "D:\\Projekte\\2024\\unten\\tiefer"}},
    FolderRow{"WindowsRelativeUpwards", PathStyle::Windows, "..\\2023", "D:\\Projekte\\2023",
              {"D:\\", "D:\\Projekte", "D:\\Projekte\\2023"}},
    FolderRow{"WindowsRootless", PathStyle::Windows, "\\Zeichnungen", "D:\\Zeichnungen", {"D:\\", "D:\\Zeichnungen"}},
    FolderRow{"WindowsRootlessRoot", PathStyle::Windows, "\\", "D:\\", {"D:\\"}},
    FolderRow{"WindowsDriveRelative", PathStyle::Windows, "C:Alt", "C:Alt", {"C:Alt"}},
    FolderRow{"WindowsDriveDot", PathStyle::Windows, "C:.", "C:\\", {"C:\\"}},
    FolderRow{"PosixRoot", PathStyle::Posix, "/", "/", {"/"}},
    FolderRow{"PosixClosingSeparator", PathStyle::Posix, "/home/k/Zeichnungen/", "/home/k/Zeichnungen",
              {"/", "/home", "/home/k", "/home/k/Zeichnungen"}},
    FolderRow{"PosixDotsResolved", PathStyle::Posix, "/home/./k/../Zeichnungen", "/home/Zeichnungen",
              {"/", "/home", "/home/Zeichnungen"}},
    FolderRow{"PosixOddCharacters", PathStyle::Posix, "/a b/c:d\\e", "/a b/c:d\\e", {"/", "/a b", "/a b/c:d\\e"}},
    FolderRow{"PosixEmpty", PathStyle::Posix, "", "", {}},
    // On the current folder (/home/k/Projekte).
    FolderRow{"PosixRelative", PathStyle::Posix, "unten//./tiefer/", "/home/k/Projekte/unten/tiefer",
              {"/", "/home", "/home/k", "/home/k/Projekte", "/home/k/Projekte/unten",
               "/home/k/Projekte/unten/tiefer"}},
    FolderRow{"PosixRelativeUpwards", PathStyle::Posix, "../Alt", "/home/k/Alt", {"/", "/home", "/home/k", "/home/k/Alt"}},
    FolderRow{"PosixBackslashIsAName", PathStyle::Posix, "\\Zeichnungen", "/home/k/Projekte/\\Zeichnungen",
              {"/", "/home", "/home/k", "/home/k/Projekte", "/home/k/Projekte/\\Zeichnungen"}}),
    [](const auto &row) { return std::string(row.param.label); });

// A rootless folder on a current folder on a share lies on that share.
TEST(FolderForm, ARootlessFolderLiesOnTheShareOfTheCurrentFolder)
{
    const auto onShare = [] { return madeUpCurrentFolder(PathStyle::Windows, "\\\\server\\freigabe"); };
    EXPECT_EQ(normalisedFolder(QStringLiteral("\\"), PathStyle::Windows, onShare), QStringLiteral("\\\\server\\freigabe"));
    EXPECT_EQ(normalisedFolder(QStringLiteral("/Zeichnungen"), PathStyle::Windows, onShare),
              QStringLiteral("\\\\server\\freigabe\\Zeichnungen"));
    EXPECT_EQ(normalisedFolder(QStringLiteral("unten"), PathStyle::Windows, onShare),
              QStringLiteral("\\\\server\\freigabe\\Projekte\\unten"));
}

// Windows tells folders apart without regard to letter case, POSIX by every character.
TEST(FolderForm, IsTheSameFolderByTheRulesOfItsStyle)
{
    const QString upper = QStringLiteral("C:\\ZEICHNUNGEN");
    const QString lower = QStringLiteral("c:\\zeichnungen");
    EXPECT_TRUE(sameFolder(upper, lower, PathStyle::Windows));
    EXPECT_FALSE(sameFolder(upper, lower, PathStyle::Posix));
    EXPECT_TRUE(sameFolder(upper, upper, PathStyle::Posix));
    EXPECT_FALSE(sameFolder(QStringLiteral("C:\\Alt"), QStringLiteral("C:\\Neu"), PathStyle::Windows));
}

struct ChainRow {
    PathStyle style;
    const char *folder;
    QStringList chain;
};

// The quotes make the rows with an empty folder readable, as in Posix ''.
void PrintTo(const ChainRow &row, std::ostream *os)
{
    *os << (row.style == PathStyle::Windows ? "Windows '" : "Posix '") << row.folder << "'";
}

class FolderChainTest : public ::testing::TestWithParam<ChainRow> {};

TEST_P(FolderChainTest, RunsFromTheRootDownToTheFolder)
{
    const ChainRow &row = GetParam();
    EXPECT_EQ(folderChain(QString::fromUtf8(row.folder), row.style), row.chain);
}

// Both styles on every platform: the chain is text only.
INSTANTIATE_TEST_SUITE_P(BothStyles, FolderChainTest, ::testing::Values(
    ChainRow{PathStyle::Windows, "C:\\", {"C:\\"}},
    ChainRow{PathStyle::Windows, "C:\\Zeichnungen\\Alt", {"C:\\", "C:\\Zeichnungen", "C:\\Zeichnungen\\Alt"}},
    ChainRow{PathStyle::Windows, "\\\\server\\freigabe", {"\\\\server\\freigabe"}},
    ChainRow{PathStyle::Windows, "\\\\server\\freigabe\\Zeichnungen\\Alt",
             {"\\\\server\\freigabe", "\\\\server\\freigabe\\Zeichnungen",
              "\\\\server\\freigabe\\Zeichnungen\\Alt"}},
    ChainRow{PathStyle::Windows, "", {}},
    ChainRow{PathStyle::Posix, "/", {"/"}},
    ChainRow{PathStyle::Posix, "/home/k", {"/", "/home", "/home/k"}},
    ChainRow{PathStyle::Posix, "/a b/c:d\\e", {"/", "/a b", "/a b/c:d\\e"}},
    ChainRow{PathStyle::Posix, "", {}}));

TEST(FolderForm, RelativeFolderIsTakenFromTheCurrentFolder)
{
    EXPECT_EQ(normalisedFolder(QStringLiteral("unten")),
              QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("unten"))));
}

#ifdef Q_OS_WIN
// "\" and "\Zeichnungen" lie on the current folder's drive, or on its share: never "\" itself.
TEST(FolderForm, ARootlessFolderLiesOnTheCurrentFoldersDriveOrShare)
{
    if (!hasTestDrives())
        GTEST_SKIP() << "no share " << QString::fromUtf16(NetworkShare).toStdString();
    const QString share = QString::fromUtf16(NetworkShare);
    struct Row {
        // The root of a drive ends in a separator, the root of a share does not.
        QString current, root, below;
    } const rows[] = {
        {QStringLiteral("C:\\windows"), QStringLiteral("C:\\"), QStringLiteral("C:\\Zeichnungen")},
        {share, share, share + QStringLiteral("\\Zeichnungen")},
    };
    const QString before = QDir::currentPath();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.current.toStdString());
        // An ASSERT would leave the test here without restoring the folder, so a failed change is
        // noted and the next row tried.
        if (!QDir::setCurrent(row.current)) {
            ADD_FAILURE() << "no folder " << row.current.toStdString();
            continue;
        }
        EXPECT_EQ(normalisedFolder(QStringLiteral("\\")), row.root);
        EXPECT_EQ(normalisedFolder(QStringLiteral("\\Zeichnungen")), row.below);
    }
    ASSERT_TRUE(QDir::setCurrent(before));
}
#endif

#ifndef Q_OS_WIN // POSIX names are bytes
// A current folder whose name is no UTF-8 (a Latin-1 ü) keeps its bytes in front of the name.
TEST(FolderForm, RelativeFolderKeepsTheBytesOfTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The hex escape ends at the "r", which is no hex digit; a following letter from a to f would
    // be read as part of it.
    const QByteArray current = nameToBytes(dir.path()) + "/Entw\xfcrfe";
    ASSERT_EQ(::mkdir(current.constData(), 0755), 0);
    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(current.constData()), 0);
    const QString normalised = normalisedFolder(QStringLiteral("unten"));
    // Go back before the folder is removed and before the comparison, so that later tests do not
    // start in a removed folder.
    ASSERT_TRUE(QDir::setCurrent(before));
    ::rmdir(current.constData());
    EXPECT_EQ(nameToBytes(normalised), current + "/unten");
}
#endif

} // namespace
} // namespace blattwart::test
