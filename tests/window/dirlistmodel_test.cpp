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

// Checks how a folder text becomes a normalised path and how that path is split into the folders
// leading to it. The first suite normalises each row's text and passes the result on to
// folderChain, so both steps are tested as they work together. The second suite calls folderChain
// alone with an explicit path style. The remaining tests resolve texts against the process's
// current folder; those that change it must put it back, as all tests in the process share it.
struct FolderRow {
    const char *label;
    const char *given;
    const char *normalised;
    // Topmost folder first, the folder itself last; empty where the text names no folder.
    QStringList chain;
};

void PrintTo(const FolderRow &row, std::ostream *os)
{
    *os << row.label;
}

class FolderForm : public ::testing::TestWithParam<FolderRow> {};

TEST_P(FolderForm, IsNormalisedAndSplitIntoItsChain)
{
    const FolderRow &row = GetParam();
    const QString normalised = normalisedFolder(QString::fromUtf8(row.given));
    EXPECT_EQ(normalised, QString::fromUtf8(row.normalised));
    // No style is passed, so the rows have to suit the platform, and each platform has its own
    // table. The EXPECT above lets this run even if the normalised text was wrong.
    EXPECT_EQ(folderChain(normalised), row.chain);
}

#ifdef Q_OS_WIN
// In "//server/freigabe/a/../b" the ".." cancels "a" and the share stays whole, which leaves two
// entries: the share and its folder b. A drive letter keeps its case. The labels become test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Windows, FolderForm, ::testing::Values(
    FolderRow{"Root", "C:\\", "C:\\", {"C:\\"}},
    FolderRow{"BareDrive", "C:", "C:\\", {"C:\\"}},
    FolderRow{"ClosingSeparator", "C:\\Zeichnungen\\", "C:\\Zeichnungen", {"C:\\", "C:\\Zeichnungen"}},
    FolderRow{"ForwardSlashes", "c:/Zeichnungen/Alt", "c:\\Zeichnungen\\Alt",
              {"c:\\", "c:\\Zeichnungen", "c:\\Zeichnungen\\Alt"}},
    // A folder on a network share: the share is the top of its chain.
    FolderRow{"ShareFolder", "\\\\server\\freigabe\\Zeichnungen\\", "\\\\server\\freigabe\\Zeichnungen",
              {"\\\\server\\freigabe", "\\\\server\\freigabe\\Zeichnungen"}},
    FolderRow{"ShareRoot", "\\\\server\\freigabe\\", "\\\\server\\freigabe", {"\\\\server\\freigabe"}},
    FolderRow{"ShareWithDots", "//server/freigabe/a/../b", "\\\\server\\freigabe\\b",
              {"\\\\server\\freigabe", "\\\\server\\freigabe\\b"}},
    // Texts that name no folder: the directory list stays where it is.
    FolderRow{"ServerAlone", "\\\\server", "", {}},
    FolderRow{"TwoSeparators", "\\\\", "", {}},
    FolderRow{"AboveTheShare", "\\\\server\\freigabe\\..", "", {}}),
    [](const auto &row) { return std::string(row.param.label); });
#else
// Colon and backslash are plain characters of a name here, so "c:d\e" is one entry. Empty text
// stays empty and does not turn into the current folder.
INSTANTIATE_TEST_SUITE_P(Posix, FolderForm, ::testing::Values(
    FolderRow{"Root", "/", "/", {"/"}},
    FolderRow{"ClosingSeparator", "/home/k/Zeichnungen/", "/home/k/Zeichnungen",
              {"/", "/home", "/home/k", "/home/k/Zeichnungen"}},
    FolderRow{"DotsResolved", "/home/./k/../Zeichnungen", "/home/Zeichnungen",
              {"/", "/home", "/home/Zeichnungen"}},
    FolderRow{"OddCharacters", "/a b/c:d\\e", "/a b/c:d\\e", {"/", "/a b", "/a b/c:d\\e"}},
    FolderRow{"Empty", "", "", {}}),
    [](const auto &row) { return std::string(row.param.label); });
#endif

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
