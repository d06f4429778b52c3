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
    const char *given;
    const char *normalised;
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
    EXPECT_EQ(folderChain(normalised), row.chain);
}

#ifdef Q_OS_WIN
INSTANTIATE_TEST_SUITE_P(Windows, FolderForm, ::testing::Values(
    FolderRow{"Root", "C:\\", "C:\\", {"C:\\"}},
    FolderRow{"BareDrive", "C:", "C:\\", {"C:\\"}},
    FolderRow{"ClosingSeparator", "C:\\Zeichnungen\\", "C:\\Zeichnungen", {"C:\\", "C:\\Zeichnungen"}},
    FolderRow{"ForwardSlashes", "c:/Zeichnungen/Alt", "c:\\Zeichnungen\\Alt",
              {"c:\\", "c:\\Zeichnungen", "c:\\Zeichnungen\\Alt"}}),
    [](const auto &row) { return std::string(row.param.label); });
#else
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

TEST(FolderForm, RelativeFolderIsTakenFromTheCurrentFolder)
{
    EXPECT_EQ(normalisedFolder(QStringLiteral("unten")),
              QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("unten"))));
}

#ifndef Q_OS_WIN // POSIX names are bytes
// A current folder whose name is no UTF-8 (a Latin-1 ü) keeps its bytes in front of the name.
TEST(FolderForm, RelativeFolderKeepsTheBytesOfTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray current = nameToBytes(dir.path()) + "/Entw\xfcrfe";
    ASSERT_EQ(::mkdir(current.constData(), 0755), 0);
    const QString before = QDir::currentPath();
    ASSERT_EQ(::chdir(current.constData()), 0);
    const QString normalised = normalisedFolder(QStringLiteral("unten"));
    ASSERT_TRUE(QDir::setCurrent(before));
    ::rmdir(current.constData());
    EXPECT_EQ(nameToBytes(normalised), current + "/unten");
}
#endif

} // namespace
} // namespace blattwart::test
