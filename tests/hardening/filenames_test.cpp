// SPDX-License-Identifier: MIT
// Drawing names that Windows-1252 cannot spell (Cyrillic, CJK, emoji) and names that are no
// valid UTF-8 at all (Latin-1 and Windows-1252 names from old archives). Every one is listed,
// shown as it reads, and checked by its own bytes.
#include "hardening.h"

#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>
#include <QFile>
#include <QListView>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace blattwart::test {
namespace {

// Creates the file with exactly these bytes as its name, whatever the file-name codec makes of them.
void writeRawName(const QString &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = nameToBytes(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// Removes folder and all it holds by the names' bytes: Qt's own removal cannot name an
// undecodable file, and would leave it behind.
void removeRawTree(const QString &folder)
{
    ::nftw(nameToBytes(folder).constData(),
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
    // Not UTF-8: each byte that is no part of valid UTF-8 reads as its Windows-1252 character,
    // as the drawing's own bytes do. A Latin-1 ü, a Windows-1252 Š, a Latin-1 ß.
    {"Latin1", "M\xfcller.drw", "M\xdcLLER", MatchText, u"MÜLLER"_qs, QString()},
    {"CodePageByte", "\x8akoda.drw.2", "\x8aKODA", MatchText, u"ŠKODA"_qs, QString()},
    {"Latin1SharpS", "Stra\xdf" "e.drw", "STRASSE", MismatchText, u"STRASSE"_qs, u"STRAßE"_qs},
    // A lone byte, a cut sequence, an encoded surrogate.
    {"LoneByteFF", "teil\xff.drw", "TEIL\xff", MatchText, u"TEILŸ"_qs, QString()},
    {"LoneByteFE", "teil\xfe.drw", "TEIL", MismatchText, u"TEIL"_qs, u"TEILÞ"_qs},
    {"CutSequence", "\xc3(.drw", "\xc3(", MatchText, u"Ã("_qs, QString()},
    {"EncodedSurrogate", "\xed\xa0\x80.drw", "", MismatchText, QString(), u"Í\u00a0€"_qs},
};

// The row that the file list shows for a name on disk.
QString rowText(const QByteArray &bytes)
{
    return shownName(nameFromBytes(bytes));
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

    int rowOf(const QByteArray &bytes) const { return int(fileRows().indexOf(rowText(bytes))); }
};

TEST_F(DrawingNames, EveryNameIsListedAsItReads)
{
    QStringList expected;
    for (const Name &name : Names)
        expected.append(rowText(name.Bytes));
    QStringList listed = fileRows();
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    // Sorted as they read: a Latin-1 Ã as the letter Ã, not behind every letter.
    EXPECT_LT(fileRows().indexOf(u"Ã(.drw"_qs), fileRows().indexOf(u"škoda.drw"_qs));
}

class DrawingName : public DrawingNames, public ::testing::WithParamInterface<Name> {};

TEST_P(DrawingName, ClickChecksIt)
{
    m_window->setModelName(u"vorher"_qs);
    const int row = rowOf(GetParam().Bytes);
    ASSERT_GE(row, 0);

    clickFile(row);

    EXPECT_EQ(status(), GetParam().Status);
    EXPECT_EQ(modelName(), GetParam().ModelNameShown);
    // The entry keeps the name's bytes.
    EXPECT_EQ(nameToBytes(m_window->selectedFileName()), GetParam().Bytes);
}

INSTANTIATE_TEST_SUITE_P(Names, DrawingName, ::testing::ValuesIn(Names),
                         [](const auto &row) { return std::string(row.param.Label); });

TEST_F(DrawingNames, SweepChecksEveryOne)
{
    pressSweep();

    EXPECT_EQ(status(), u"12 files checked"_qs);
    QStringList expected;
    for (const QString &entry : fileRows()) {
        for (const Name &name : Names) {
            if (rowText(name.Bytes) == entry && !name.Mismatch.isEmpty())
                expected.append(name.Mismatch);
        }
    }
    EXPECT_EQ(mismatchRows(), expected);
    EXPECT_EQ(expected.size(), 7);
}

TEST_F(DrawingNames, ListedNameSelectsItsDrawing)
{
    pressSweep();
    const struct {
        QString listed;
        QByteArray selected;
    } cases[] = {{u"ВАЛ"_qs, "вал.drw"}, {u"TEILÞ"_qs, "teil\xfe.drw"}, {u"STRAßE"_qs, "Stra\xdf" "e.drw"}};
    for (const auto &[listed, selected] : cases) {
        const int row = int(mismatchRows().indexOf(listed));
        ASSERT_GE(row, 0) << listed.toStdString();

        clickMismatch(row);

        EXPECT_EQ(nameToBytes(m_window->selectedFileName()), selected) << listed.toStdString();
        EXPECT_EQ(status(), u"12 files checked"_qs);
    }
}

// A folder whose name is no valid UTF-8 (a Latin-1 ü, a Windows-1252 Š) opens in the directory
// list like any other, and its drawings are listed and checked.
TEST_F(DrawingNames, FolderWithAnUndecodableNameOpens)
{
    const struct {
        QByteArray bytes;
        QString shown;
    } folders[] = {{"Entw\xfcrfe", u"Entwürfe"_qs}, {"\x8a" "ablonen", u"Šablonen"_qs}};
    for (const auto &[folderBytes, shown] : folders) {
        const QString folder = EntryPath(m_folder, nameFromBytes(folderBytes));
        ASSERT_EQ(::mkdir(nameToBytes(folder).constData(), 0755), 0);
        writeRawName(folder, "Gehäuse.drw", drawingBytes("GEH\xc4USE"));
        writeRawName(folder, "Geh\xe4use.drw.2", drawingBytes("DECKEL"));
        openWindowOn(m_folder);
        const int row = dirRowOf(folder);
        ASSERT_GE(row, 0) << shown.toStdString();
        EXPECT_EQ(m_dirs->model()->index(row, 0).data().toString(), shown);

        doubleClickDir(row);

        EXPECT_EQ(nameToBytes(m_window->dirPath()), nameToBytes(m_folder) + '/' + folderBytes);
        EXPECT_EQ(fileRows(), QStringList({u"Gehäuse.drw"_qs, u"Gehäuse.drw.2"_qs}));
        clickFile(0);
        EXPECT_EQ(status(), MatchText);
        pressSweep();
        EXPECT_EQ(status(), u"2 files checked"_qs);
        EXPECT_EQ(mismatchRows(), QStringList({u"GEHÄUSE"_qs}));
    }
}

// The engine alone: a listed name is opened by exactly its bytes.
TEST(UndecodableName, ListedNameIsCheckedByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RawTree cleanup{dir.path()};
    writeRawName(dir.path(), "M\xfcller.drw", drawingBytes("M\xdcLLER"));
    const QStringList listed = listFolder(dir.path()).drawings.toList();
    ASSERT_EQ(listed.size(), 1);
    const QString path = EntryPath(dir.path(), listed.first());
    EXPECT_EQ(nameToBytes(path), nameToBytes(dir.path()) + "/M\xfcller.drw");

    const CheckResult result = CheckDrawing(path, path);

    EXPECT_EQ(result.Verdict, CheckVerdict::Match);
    EXPECT_EQ(result.BaseName, u"MÜLLER"_qs);
    EXPECT_EQ(result.Candidate, u"MÜLLER"_qs);
}

// Two names that read alike are two drawings: a UTF-8 ü and a Latin-1 ü.
TEST(UndecodableName, NamesThatReadAlikeStayApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RawTree cleanup{dir.path()};
    writeRawName(dir.path(), "M\xc3\xbcller.drw", drawingBytes("M\xdcLLER"));
    writeRawName(dir.path(), "M\xfcller.drw", drawingBytes("MEIER"));
    const QStringList listed = listFolder(dir.path()).drawings.toList();
    ASSERT_EQ(listed.size(), 2);
    QList<CheckVerdict> verdicts;
    for (const QString &name : listed) {
        const QString path = EntryPath(dir.path(), name);
        verdicts.append(CheckDrawing(path, path).Verdict);
        EXPECT_EQ(shownName(name), u"Müller.drw"_qs);
    }
    std::sort(verdicts.begin(), verdicts.end());
    EXPECT_EQ(verdicts, QList<CheckVerdict>({CheckVerdict::Match, CheckVerdict::Mismatch}));
}

// A drawing that vanished is passed over again, whatever its name.
TEST(UndecodableName, VanishedIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RawTree cleanup{dir.path()};
    writeRawName(dir.path(), "teil\xff.drw", drawingBytes("TEIL"));
    const QString path = EntryPath(dir.path(), listFolder(dir.path()).drawings.toList().value(0));
    ASSERT_EQ(::unlink(nameToBytes(path).constData()), 0);

    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Skipped);
}

TEST(UndecodableName, GoneWithItsFolderIsSkipped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(u"Zeichnungen"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    writeRawName(folder, "teil\xff.drw", drawingBytes("TEIL"));
    const QString path = EntryPath(folder, listFolder(folder).drawings.toList().value(0));
    removeRawTree(folder);
    ASSERT_FALSE(QFile::exists(folder));

    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Skipped);
}

// A name that really holds U+FFFD is valid UTF-8 and is found and checked as any other; once
// deleted it is passed over.
TEST(UndecodableName, ReplacementCharacterInAValidName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"teil\uFFFD.drw"_qs);
    writeDrawing(path, "TEIL\xEF\xBF\xBD");
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Mismatch);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(CheckDrawing(path, path).Verdict, CheckVerdict::Skipped);
    EXPECT_EQ(CheckDrawing(dir.filePath(u"gone.drw"_qs), {}).Verdict, CheckVerdict::Skipped);
}

} // namespace
} // namespace blattwart::test
