// SPDX-License-Identifier: MIT
#include <engine/pathprobe.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace blattwart {
namespace {

// A probed path: below the test's temporary folder, or as it stands.
struct ProbeCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    const char16_t *path;
    // True appends path directly to the temporary folder, so such a path has to begin with a
    // separator. False passes it on unchanged, as roots and the empty path need.
    bool belowTmp;
    bool exists;
};

void PrintTo(const ProbeCase &row, std::ostream *os) { *os << row.name; }

// Builds a fresh tree for each case: nested folders, a plain file and, outside Windows, a fifo and
// two links. The temporary folder removes it all when the fixture is destroyed.
class DirExistsTest : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no case is judged on a
        // half-built tree.
        ASSERT_TRUE(m_tmp.isValid());
        const QString root = m_tmp.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Zeichnungen/Alt")));
        QFile file(root + QStringLiteral("/part.drw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
#ifndef Q_OS_WIN
        // A fifo exists without being a folder, and opening one for reading blocks until a writer
        // comes, so a probe that opened it would hang here.
        ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/Zeichnungen"), root + QStringLiteral("/link")));
        // The target is never created: the link itself exists, but following it leads nowhere, so
        // the answer must be no.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/dangling")));
#endif
    }

    QTemporaryDir m_tmp;
};

TEST_P(DirExistsTest, AnswersWhetherThePathNamesAFolder)
{
    const ProbeCase &row = GetParam();
    // The folder in the platform's own form, as the directory list gives it.
    const QString path = row.belowTmp ? QDir::toNativeSeparators(m_tmp.path()) + QString::fromUtf16(row.path)
                                      : QString::fromUtf16(row.path);
    EXPECT_EQ(DirExists(path), GetParam().exists) << path.toStdString();
}

#ifdef Q_OS_WIN
// The case with slashes is appended to a root written with backslashes, so it also covers mixed
// separators.
INSTANTIATE_TEST_SUITE_P(Paths, DirExistsTest, ::testing::Values(
    ProbeCase{"Folder", u"\\Zeichnungen\\Alt", true, true},
    ProbeCase{"FolderWithClosingSeparator", u"\\Zeichnungen\\", true, true},
    ProbeCase{"FolderWithSlashes", u"/Zeichnungen/Alt", true, true},
    ProbeCase{"DriveRoot", u"C:\\", false, true},
    ProbeCase{"DriveRootInLowerCase", u"c:\\", false, true},
    ProbeCase{"File", u"\\part.drw", true, false},
    ProbeCase{"Missing", u"\\Fehlt", true, false},
    ProbeCase{"BelowAFile", u"\\part.drw\\x", true, false},
    ProbeCase{"Empty", u"", false, false},
    ProbeCase{"DriveWithoutAFolder", u"B:\\", false, false},
    ProbeCase{"NetworkPathOfNoServer", u"\\\\blattwart-kein-server\\share\\Zeichnungen", false, false}),
    [](const ::testing::TestParamInfo<ProbeCase> &row) { return std::string(row.param.name); });
#else
// A link to a folder counts as a folder. The Windows drive root is just a relative file name here,
// and nothing of that name is expected.
INSTANTIATE_TEST_SUITE_P(Paths, DirExistsTest, ::testing::Values(
    ProbeCase{"Folder", u"/Zeichnungen/Alt", true, true},
    ProbeCase{"FolderWithClosingSeparator", u"/Zeichnungen/", true, true},
    ProbeCase{"Root", u"/", false, true},
    ProbeCase{"LinkToFolder", u"/link", true, true},
    ProbeCase{"File", u"/part.drw", true, false},
    ProbeCase{"Fifo", u"/fifo", true, false},
    ProbeCase{"Missing", u"/Fehlt", true, false},
    ProbeCase{"BelowAFile", u"/part.drw/x", true, false},
    ProbeCase{"DanglingLink", u"/dangling", true, false},
    ProbeCase{"Empty", u"", false, false},
    ProbeCase{"DriveRootOfAnotherStyle", u"C:\\", false, false}),
    [](const ::testing::TestParamInfo<ProbeCase> &row) { return std::string(row.param.name); });
#endif

TEST(DirExists, ATextWithANulNamesNoFolderEvenWhenItsStartDoes)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Shows that the part before the NUL is a folder by itself. Code that passed the longer text
    // on as a C string would be cut there and wrongly answer yes.
    ASSERT_TRUE(DirExists(tmp.path()));
    EXPECT_FALSE(DirExists(tmp.path() + QChar(0) + QStringLiteral("x")));
}

} // namespace
} // namespace blattwart
