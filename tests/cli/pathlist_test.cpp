// SPDX-License-Identifier: MIT
// Reading lists of PATHs as people's tools write them.
#include "clitest.h"

#include <cli/pathlist.h>
#include <engine/filenames.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::cli;

namespace {

// An open file holding bytes, read from its start.
std::FILE *fileHolding(const QByteArray &bytes)
{
    std::FILE *file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file)
        return nullptr;
    EXPECT_EQ(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file), std::size_t(bytes.size()));
    std::rewind(file);
    return file;
}

// The entries of a list as text: "LINE:PATH", or "LINE!PROBLEM" for a line that gives no PATH.
QStringList entriesOf(PathList &list)
{
    QStringList entries;
    ListedName entry;
    while (list.next(entry)) {
        entries.append(entry.problem.isEmpty() ? QStringLiteral("%1:%2").arg(entry.line).arg(entry.path)
                                               : QStringLiteral("%1!%2").arg(entry.line).arg(entry.problem));
        if (entries.size() > 100)
            break; // a list that never ends fails here, not by hanging
    }
    return entries;
}

QStringList entriesOf(const QByteArray &bytes, bool nullSeparated = false)
{
    PathList list(fileHolding(bytes), nullSeparated, QStringLiteral("liste.txt"));
    return entriesOf(list);
}

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

struct EncodingRow {
    const char *label;
    QByteArray list;
    QStringList expected;
    bool nullSeparated = false;
};

void PrintTo(const EncodingRow &row, std::ostream *os) { *os << row.label; }

class ListEncodings : public testing::TestWithParam<EncodingRow> {};

// Each list gives the same names, with the numbers of the lines they stand on (empty lines
// counted, and passed over).
TEST_P(ListEncodings, GiveTheNamesWritten)
{
    const EncodingRow &row = GetParam();
    EXPECT_EQ(entriesOf(row.list, row.nullSeparated), row.expected);
}

const QString twoNames = u"Größe.drw\r\n\r\nC:\\Zeichnungen\\Maß 2.drw\r\n"_qs;
const QStringList twoNamesRead{u"1:Größe.drw"_qs, u"3:C:\\Zeichnungen\\Maß 2.drw"_qs};

INSTANTIATE_TEST_SUITE_P(Rows, ListEncodings, testing::Values(
    EncodingRow{"Utf8", "Gr\xc3\xb6\xc3\x9f" "e.drw\n\nC:\\Zeichnungen\\Ma\xc3\x9f 2.drw\n", twoNamesRead},
    // A CR before the LF is no part of a name, on every platform.
    EncodingRow{"Utf8Crlf", twoNames.toUtf8(), twoNamesRead},
    // Notepad's "UTF-8 with BOM": the mark is no part of the first name.
    EncodingRow{"Utf8WithMark", "\xEF\xBB\xBF" + twoNames.toUtf8(), twoNamesRead},
    // Windows PowerShell's ">" and Out-File.
    EncodingRow{"Utf16LittleEndian", utf16(twoNames, false), twoNamesRead},
    EncodingRow{"Utf16BigEndian", utf16(twoNames, true), twoNamesRead},
    EncodingRow{"LastLineWithoutEnd", "a.drw\r\nb.drw", {u"1:a.drw"_qs, u"2:b.drw"_qs}},
    EncodingRow{"LastLineEndsInCr", "a.drw\r", {u"1:a.drw"_qs}},
    // Only the one CR at the line end goes; one before it is the name's.
    EncodingRow{"TwoCrs", "a.drw\r\r\n", {u"1:a.drw\r"_qs}},
    // NUL-ended names are taken as they are: there a name may end in CR or hold an LF.
    EncodingRow{"NulEnded", QByteArray("a.drw\r\0b\nc.drw\0\0d.drw", 21), {u"1:a.drw\r"_qs, u"2:b\nc.drw"_qs, u"4:d.drw"_qs},
                true},
    EncodingRow{"NulEndedUtf16", utf16(QString::fromUtf16(u"Maß.drw\0x.drw", 13), false), {u"1:Maß.drw"_qs, u"2:x.drw"_qs}, true},
    EncodingRow{"Empty", "", {}},
    EncodingRow{"OnlyTheMark", "\xEF\xBB\xBF", {}}),
    [](const auto &row) { return std::string(row.param.label); });

TEST(PathList, ALineLongerThanAnyPathIsAnErrorAndReadingGoesOn)
{
    const qsizetype longest = PathList::longestName();
#ifdef Q_OS_WIN
    const QByteArray longestName = QByteArray(32767, 'a'); // characters, each up to three bytes long in UTF-8
#else
    const QByteArray longestName = QByteArray(longest, 'a');
#endif
    const QByteArray list = QByteArray(longest + 1, 'b') + "\n" + longestName + "\r\n" + "c.drw\n"
                            + QByteArray(3 * 64 * 1024 + 5, 'd') + "\ne.drw";
    const QString tooLong = QStringLiteral("Longer than the longest path the system takes");
    const QStringList entries = entriesOf(list);
    ASSERT_EQ(entries.size(), 5) << entries.join(u'|').left(500).toStdString();
    EXPECT_TRUE(entries.at(0).startsWith(QStringLiteral("1!") + tooLong)) << entries.at(0).toStdString();
    EXPECT_EQ(entries.at(1), QStringLiteral("2:") + QString::fromLatin1(longestName));
    EXPECT_EQ(entries.at(2), QStringLiteral("3:c.drw"));
    EXPECT_TRUE(entries.at(3).startsWith(QStringLiteral("4!") + tooLong)) << entries.at(3).left(100).toStdString();
    EXPECT_EQ(entries.at(4), QStringLiteral("5:e.drw"));
#ifdef Q_OS_WIN
    EXPECT_EQ(entriesOf(longestName + "a\n"), QStringList{QStringLiteral("1!") + tooLong + u", 32767 characters"_qs});
#endif
}

TEST(PathList, AListThatCannotBeOpenedOrReadIsOneProblem)
{
    PathList missing(nullptr, false, QStringLiteral("/nirgends/liste"), QStringLiteral("No such file or directory"));
    ListedName entry;
    ASSERT_TRUE(missing.next(entry));
    EXPECT_EQ(entry.path, QStringLiteral("/nirgends/liste"));
    EXPECT_EQ(entry.problem, QStringLiteral("No such file or directory"));
    EXPECT_EQ(missing.whereIs(entry), QStringLiteral("the --files-from list"));
    EXPECT_FALSE(missing.next(entry));

#ifndef Q_OS_WIN
    // A folder opens as a file on POSIX; reading it fails.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::FILE *folder = std::fopen(QFile::encodeName(dir.path()).constData(), "rb");
    ASSERT_NE(folder, nullptr);
    PathList unreadable(folder, false, dir.path());
    ASSERT_TRUE(unreadable.next(entry));
    EXPECT_EQ(entry.path, dir.path());
    EXPECT_EQ(entry.problem, QStringLiteral("Is a directory"));
    EXPECT_FALSE(unreadable.next(entry));
#endif
}

TEST(PathList, SaysWhereAnEntryCameFrom)
{
    PathList lines(fileHolding("a\nb\n"), false, QStringLiteral("liste.txt"));
    PathList names(fileHolding("a"), true, QStringLiteral("-"));
    ListedName entry;
    entry.line = 4;
    EXPECT_EQ(lines.whereIs(entry), QStringLiteral("line 4 of liste.txt"));
    EXPECT_EQ(names.whereIs(entry), QStringLiteral("name 4 of standard input"));
}

#ifndef Q_OS_WIN
// On POSIX a name is its bytes, whatever they are.
TEST(PathList, NamesThatAreNoUtf8KeepTheirBytes)
{
    EXPECT_EQ(entriesOf("/z/M\xfcller.drw\r\n"), QStringList{QStringLiteral("1:") + nameFromBytes("/z/M\xfcller.drw")});
}
#else
QByteArray inCodePage(UINT codePage, const QString &text)
{
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = WideCharToMultiByte(codePage, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, Qt::Uninitialized);
    WideCharToMultiByte(codePage, 0, wide, int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// A list that is no UTF-8 is read in the ANSI code page (Notepad's "ANSI") and, where no file
// has that name, in the OEM code page (cmd's "dir /b > list.txt"); a line that names a file in
// neither is an error that says which code pages it was read in.
TEST(PathList, ListsInTheCodePagesOfWindows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir::toNativeSeparators(dir.path()) + u'\\';
    const QString ansiName = folder + u"Größe.drw"_qs;
    const QString oemName = folder + u"Maße.drw"_qs;
    test::writeDrawing(ansiName, "GR\xd6\xdf" "E");
    test::writeDrawing(oemName, "MA\xdf" "E");
    ASSERT_NE(GetACP(), GetOEMCP()) << "the test needs different ANSI and OEM code pages";
    // In the OEM code page (437, 850) "Maße" reads as "Ma\xe1e", in 1252 "Maáe", which is no file.
    const QByteArray list = inCodePage(CP_ACP, ansiName) + "\r\n" + inCodePage(CP_OEMCP, oemName) + "\r\n"
                            + inCodePage(CP_OEMCP, folder + u"Weg-ö.drw"_qs) + "\r\n";
    const QStringList entries = entriesOf(list);
    ASSERT_EQ(entries.size(), 3) << entries.join(u'|').toStdString();
    EXPECT_EQ(entries.at(0), QStringLiteral("1:") + ansiName);
    EXPECT_EQ(entries.at(1), QStringLiteral("2:") + oemName);
    EXPECT_EQ(entries.at(2), QStringLiteral("3!No such file or directory, read in code page %1 or %2")
                                 .arg(GetACP()).arg(GetOEMCP()));
}
#endif

} // namespace
