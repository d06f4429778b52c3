// Drawing names that Windows-1252 cannot spell (Cyrillic, CJK, emoji) and names that are no
// valid UTF-8 at all. Every one is listed and checked; one that cannot be opened is reported as
// unreadable, never passed over as if it were not there.
#include "hardening.h"

#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace blattwart::test {
namespace {

// Creates the file with exactly these bytes as its name, whatever the file-name codec makes of them.
void writeRawName(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Removes folder and all it holds by the names' bytes: Qt's own removal cannot name an
// undecodable file either, and would leave it behind.
void removeRawTree(const QString &folder)
{
    ::nftw(QFile::encodeName(folder).constData(),
           [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

struct RawTree {
    QString Folder;
    ~RawTree() { removeRawTree(Folder); }
};

struct Name {
    const char *Label;
    QByteArray Bytes;      // the name on disk
    QByteArray ModelName;  // at character 725
    QString Status;        // lblStatus after a click on it
    QString ModelNameShown; // Text1 after a click on it
    QString Mismatch;      // what the sweep lists for it; empty: nothing
};

void PrintTo(const Name &row, std::ostream *out) { *out << row.Label; }

const Name Names[] = {
    {"Cyrillic", "вал.drw", "NABE", MismatchText, u"NABE"_qs, u"ВАЛ"_qs},
    {"CyrillicNeverMatches", "щит.drw", "щит", MismatchText, u"Ñ‰Ð¸"_qs, u"ЩИТ"_qs},
    {"Cjk", "轴承.drw.2", "NABE", MismatchText, u"NAB"_qs, u"轴承"_qs},
    {"Emoji", "🔩schraube.drw", "SCHRAUBE", MismatchText, u"SCHRAUBE"_qs, u"🔩SCHRAUBE"_qs},
    // Š and š are in the code page (0x8A, 0x9A): a model name can spell this one.
    {"CodePageLetter", "škoda.drw", "\x9A" "koda", MatchText, u"ŠKODA"_qs, QString()},
    // Not UTF-8: a lone byte, a cut sequence, an encoded surrogate. The first two decode to
    // the same text.
    {"LoneByteFF", "teil\xff.drw", "TEIL", UnreadableText, QString(), QString()},
    {"LoneByteFE", "teil\xfe.drw", "TEIL", UnreadableText, QString(), QString()},
    {"CutSequence", "\xc3(.drw", "(", UnreadableText, QString(), QString()},
    {"EncodedSurrogate", "\xed\xa0\x80.drw", "", UnreadableText, QString(), QString()},
};

QString shownName(const QByteArray &bytes)
{
    return QFile::decodeName(bytes);
}

class DrawingNames : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        for (const Name &name : Names)
            writeRawName(m_folder, name.Bytes, drawingBytes(name.ModelName));
        openWindowOn(m_folder);
    }

    void TearDown() override
    {
        WindowOnFolder::TearDown();
        removeRawTree(m_folder);
    }

    int rowOf(const QByteArray &bytes) const { return int(fileRows().indexOf(shownName(bytes))); }
};

TEST_F(DrawingNames, EveryNameIsListed)
{
    QStringList expected;
    for (const Name &name : Names)
        expected.append(shownName(name.Bytes));
    QStringList listed = fileRows();
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

class DrawingName : public DrawingNames, public ::testing::WithParamInterface<Name> {};

TEST_P(DrawingName, ClickChecksItOrReportsItUnreadable)
{
    m_window->setModelName(u"vorher"_qs);
    const int row = rowOf(GetParam().Bytes);
    ASSERT_GE(row, 0);

    clickFile(row);

    EXPECT_EQ(status(), GetParam().Status);
    EXPECT_EQ(modelName(), GetParam().ModelNameShown);
}

INSTANTIATE_TEST_SUITE_P(Names, DrawingName, ::testing::ValuesIn(Names),
                         [](const auto &row) { return std::string(row.param.Label); });

TEST_F(DrawingNames, SweepCountsTheUndecodableNamesAsUnreadable)
{
    pressSweep();

    EXPECT_EQ(status(), u"9 files checked, 4 nicht lesbar"_qs);
    QStringList expected;
    for (const QString &entry : fileRows()) {
        for (const Name &name : Names) {
            if (shownName(name.Bytes) == entry && !name.Mismatch.isEmpty())
                expected.append(name.Mismatch);
        }
    }
    EXPECT_EQ(mismatchRows(), expected);
    EXPECT_EQ(expected.size(), 4);
}

TEST_F(DrawingNames, ListedNameSelectsItsDrawing)
{
    pressSweep();
    const int listed = int(mismatchRows().indexOf(u"ВАЛ"_qs));
    ASSERT_GE(listed, 0);

    clickMismatch(listed);

    EXPECT_EQ(m_window->selectedFileName(), u"вал.drw"_qs);
    EXPECT_EQ(status(), u"9 files checked, 4 nicht lesbar"_qs);
}

// The engine alone: the listing decodes an undecodable name to a text that names no file any
// more, so the check cannot find it. It is there all the same, and said to be unreadable.
TEST(UndecodableName, ListedNameIsUnreadableNotSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RawTree cleanup{dir.path()};
    writeRawName(dir.path(), "teil\xff.drw", drawingBytes("TEIL"));
    const QStringList listed = listDrawings(dir.path());
    ASSERT_EQ(listed.size(), 1);
    const QString path = DrawingPath(dir.path(), listed.first());
    EXPECT_NE(QFile::encodeName(path), QFile::encodeName(dir.path()) + "/teil\xff.drw");

    const CheckResult result = CheckDrawing(path, path);

    EXPECT_EQ(result.Verdict, CheckVerdict::Unreadable);
    EXPECT_EQ(result.BaseName, u"TEIL\uFFFD"_qs);
    EXPECT_TRUE(result.Candidate.isEmpty());
}

TEST(UndecodableName, GoneWithItsFolderIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(u"Zeichnungen"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRawName(folder, "teil\xff.drw", drawingBytes("TEIL"));
    const QString path = DrawingPath(folder, listDrawings(folder).value(0));
    removeRawTree(folder);
    ASSERT_FALSE(QFile::exists(folder));

    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Skipped);
}

// A name that really holds U+FFFD is valid UTF-8 and is found and checked as any other. Once
// deleted, it cannot be told from an undecodable name that is still there: it is said to be
// unreadable rather than passed over.
TEST(UndecodableName, ReplacementCharacterInAValidName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"teil\uFFFD.drw"_qs);
    writeFile(path, drawingBytes("TEIL\xEF\xBF\xBD"));
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Mismatch);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Unreadable);
    EXPECT_EQ(CheckDrawing(dir.filePath(u"gone.drw"_qs), {}).Verdict, CheckVerdict::Skipped);
}

} // namespace
} // namespace blattwart::test
