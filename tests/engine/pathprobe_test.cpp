#include <engine/pathprobe.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace blattwart {
namespace {

// A probed path: below the test's temporary folder, or as it stands.
struct ProbeCase {
    const char *name;
    const char16_t *path;
    bool belowTmp;
    bool exists;
};

void PrintTo(const ProbeCase &row, std::ostream *os) { *os << row.name; }

class DirExistsTest : public ::testing::TestWithParam<ProbeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        const QString root = m_tmp.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Zeichnungen/Alt")));
        QFile file(root + QStringLiteral("/part.drw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/Zeichnungen"), root + QStringLiteral("/link")));
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/missing"), root + QStringLiteral("/dangling")));
    }

    QTemporaryDir m_tmp;
};

TEST_P(DirExistsTest, AnswersWhetherThePathNamesAFolder)
{
    const ProbeCase &row = GetParam();
    const QString path = row.belowTmp ? m_tmp.path() + QString::fromUtf16(row.path)
                                      : QString::fromUtf16(row.path);
    EXPECT_EQ(DirExists(path), GetParam().exists) << path.toStdString();
}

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

TEST(DirExists, ATextWithANulNamesNoFolderEvenWhenItsStartDoes)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_TRUE(DirExists(tmp.path()));
    EXPECT_FALSE(DirExists(tmp.path() + QChar(0) + QStringLiteral("x")));
}

} // namespace
} // namespace blattwart
