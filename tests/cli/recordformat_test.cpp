// SPDX-License-Identifier: MIT
#include <cli/escaping.h>
#include <cli/recordformat.h>
#include <cli/tally.h>
#include <engine/filenames.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::cli;

namespace {

// Compares the bytes that the escaping functions, the record formats and the tally's summary
// produce with literals written out in full. The escaping and record suites run one test per table
// row, each row pairing an input with its expected output. The functions append to a buffer, so
// each check starts with an empty one and covers the whole output. The sample results defined next
// to the Records table, above all the mismatch, are shared with the path rows. At the end, tallies
// built from lists of verdicts are checked for their summary line and exit status.
struct EscapeRow {
    QString text;
    QByteArray json;
    QByteArray csv;
    QByteArray controlsEscaped;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EscapeRow. Without it a failing row is shown as a dump of the object's raw bytes. The JSON form
// shows control characters as readable escapes.
void PrintTo(const EscapeRow &row, std::ostream *os) { *os << row.json.toStdString(); }

class Escaping : public testing::TestWithParam<EscapeRow> {};

TEST_P(Escaping, FollowsEachFormatsRules)
{
    const EscapeRow &row = GetParam();
    QByteArray json, csv, plain;
    appendJsonString(json, row.text);
    appendCsvField(csv, row.text);
    appendTextEscaped(plain, row.text);
    EXPECT_EQ(json, row.json);
    EXPECT_EQ(csv, row.csv);
    EXPECT_EQ(plain, row.controlsEscaped);

    // What a JSON parser reads back is the text itself.
    const QJsonDocument parsed = QJsonDocument::fromJson('[' + json + ']');
    // The brackets are there because a QJsonDocument has an array or an object at its root. A
    // failed parse has to stop the test here: in the row with the empty text the next comparison
    // would hold anyway, since a missing element also reads as an empty string.
    ASSERT_TRUE(parsed.isArray()) << json.toStdString();
    EXPECT_EQ(parsed.array().at(0).toString(), row.text);
}

// On Windows the backslash is the separator, which no name holds: a path reads as a Windows
// path, and only a backslash in front of what reads as an escape is doubled.
#ifdef Q_OS_WIN
const QByteArray WindowsPathInText = "C:\\dir\\a.drw";
const QByteArray NetworkPathInText = "\\\\server\\\\u0041";
#else
// Each backslash is an ordinary character of a name here, so the two in C:\dir\a.drw come out as
// four.
const QByteArray WindowsPathInText = "C:\\\\dir\\\\a.drw";
const QByteArray NetworkPathInText = "\\\\\\\\server\\\\u0041";
#endif

INSTANTIATE_TEST_SUITE_P(Rows, Escaping, testing::Values(
    EscapeRow{QStringLiteral("WELLE"), "\"WELLE\"", "WELLE", "WELLE"},
    EscapeRow{QString(), "\"\"", "", ""},
    EscapeRow{QStringLiteral("PA\t\"RT"), "\"PA\\t\\\"RT\"", "\"PA\t\"\"RT\"", "PA\\u0009\"RT"},
    EscapeRow{QStringLiteral("C:\\dir\\a.drw"), "\"C:\\\\dir\\\\a.drw\"", "C:\\dir\\a.drw", WindowsPathInText},
    EscapeRow{QStringLiteral("\\\\server\\u0041"), "\"\\\\\\\\server\\\\u0041\"", "\\\\server\\u0041", NetworkPathInText},
    // A backslash that looks like an escape stays apart from the control character it spells.
    EscapeRow{QStringLiteral("a\\u0007"), "\"a\\\\u0007\"", "a\\u0007", "a\\\\u0007"},
    EscapeRow{QStringLiteral("a,b"), "\"a,b\"", "\"a,b\"", "a,b"},
    EscapeRow{QStringLiteral("line\nbreak\r"), "\"line\\nbreak\\r\"", "\"line\nbreak\r\"", "line\\u000abreak\\u000d"},
    EscapeRow{QString(QChar(1)) + QChar(0x1F) + QChar(0x7F) + QChar(0x81) + QChar(0x9D),
              "\"\\u0001\\u001f\\u007f\\u0081\\u009d\"",
              "\x01\x1F\x7F\xC2\x81\xC2\x9D",
              "\\u0001\\u001f\\u007f\\u0081\\u009d"},
    EscapeRow{QStringLiteral("ÄÖÜ€Š ß"), "\"ÄÖÜ€Š ß\"", "ÄÖÜ€Š ß", "ÄÖÜ€Š ß"},
    EscapeRow{QString(QChar(0xA0)) + QStringLiteral("x"), "\"\xC2\xA0x\"", "\xC2\xA0x", "\xC2\xA0x"}));

// The records expected further down hold the same words, so a changed spelling shows up there too.
// The word "error" is missing here because it comes from error(), which is given no verdict.
TEST(RecordFormat, VerdictNames)
{
    EXPECT_EQ(verdictName(CheckVerdict::Match), "match");
    EXPECT_EQ(verdictName(CheckVerdict::Mismatch), "mismatch");
    EXPECT_EQ(verdictName(CheckVerdict::Skipped), "skipped");
    EXPECT_EQ(verdictName(CheckVerdict::Unreadable), "unreadable");
}

struct RecordRow {
    OutputFormat format;
    CheckResult result;
    // Empty where the format writes no record for the result, as text does for a match.
    QByteArray expected;
};

void PrintTo(const RecordRow &row, std::ostream *os) { *os << row.expected.toStdString(); }

class Records : public testing::TestWithParam<RecordRow> {};

TEST_P(Records, OneLinePerDrawing)
{
    const RecordRow &row = GetParam();
    QByteArray out;
    // The second argument is the quiet flag. Neither header() nor footer() is called, so the
    // buffer holds the record alone.
    makeRecordFormat(row.format, false)->record(out, QStringLiteral("/z/Achse.drw"), row.result);
    EXPECT_EQ(out, row.expected);
}

// After the verdict come the name expected from the file, the name found in the drawing and the
// reason. Swapping the two names would still compile, but the text record would then say found
// "ACHSE", expected "NABE".
const CheckResult mismatch{CheckVerdict::Mismatch, QStringLiteral("ACHSE"), QStringLiteral("NABE"), {}};
const CheckResult match{CheckVerdict::Match, QStringLiteral("ACHSE"), QStringLiteral("ACHSE"), {}};
const CheckResult unreadable{CheckVerdict::Unreadable, QStringLiteral("ACHSE"), QString(), QStringLiteral("Permission denied")};
const CheckResult skipped{CheckVerdict::Skipped, {}, {}, QStringLiteral("No such file or directory")};

// Text and jsonl records end in LF, csv records in CRLF. A jsonl record carries pathBytes even for
// a plain ASCII path, whereas csv leaves that last field empty, which is why its lines end in a
// comma.
INSTANTIATE_TEST_SUITE_P(Rows, Records, testing::Values(
    RecordRow{OutputFormat::Text, mismatch, "/z/Achse.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n"},
    RecordRow{OutputFormat::Text, match, ""},
    RecordRow{OutputFormat::Text, unreadable,
              "/z/Achse.drw: unreadable (Permission denied), found \"\", expected \"ACHSE\"\n"},
    RecordRow{OutputFormat::Text, skipped, "/z/Achse.drw: skipped (No such file or directory), found \"\", expected \"\"\n"},
    RecordRow{OutputFormat::Jsonl, match,
              R"({"path":"/z/Achse.drw","pathBytes":"L3ovQWNoc2UuZHJ3","verdict":"match","baseName":"ACHSE",)"
              R"("candidate":"ACHSE","reason":""})" "\n"},
    RecordRow{OutputFormat::Jsonl, skipped,
              R"({"path":"/z/Achse.drw","pathBytes":"L3ovQWNoc2UuZHJ3","verdict":"skipped","baseName":"",)"
              R"("candidate":"","reason":"No such file or directory"})" "\n"},
    RecordRow{OutputFormat::Csv, mismatch, "/z/Achse.drw,mismatch,ACHSE,NABE,,\r\n"},
    RecordRow{OutputFormat::Csv, unreadable, "/z/Achse.drw,unreadable,ACHSE,,Permission denied,\r\n"}));

struct PathRow {
    // The lambda at the end of the table makes this the test's name, so it has to be unique among
    // the rows and consist of letters, digits and underscores.
    const char *label;
    QByteArray pathBytes; // the path on disk
    OutputFormat format;
    QByteArray expected;  // the record of a mismatch there
};

// The bytes of a row may be no valid UTF-8, so the ASCII label stands for it in a failure message.
void PrintTo(const PathRow &row, std::ostream *os) { *os << row.label; }

class PathRecords : public testing::TestWithParam<PathRow> {};

// text gives the path's bytes as they are; jsonl and csv the text as it reads and the bytes in
// base64 (csv only for a path that is no UTF-8), so that both stay valid UTF-8.
TEST_P(PathRecords, KeepThePathsBytes)
{
    const PathRow &row = GetParam();
    QByteArray out;
    // The name has to carry bytes that are no UTF-8 through a QString and back: 0xFC reads as ü in
    // jsonl and csv, yet the text format gives out 0xFC again.
    makeRecordFormat(row.format, false)->record(out, nameFromBytes(row.pathBytes), mismatch);
    EXPECT_EQ(out, row.expected);
}

// A backslash in a POSIX name is doubled; on Windows it is a separator and stays.
#ifdef Q_OS_WIN
const QByteArray BackslashInText = "/z/a\\b.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n";
#else
// The name on disk holds one backslash, and the record holds two.
const QByteArray BackslashInText = "/z/a\\\\b.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n";
#endif

INSTANTIATE_TEST_SUITE_P(Rows, PathRecords, testing::Values(
    PathRow{"Latin1Text", "/z/M\xfcller.drw", OutputFormat::Text,
            "/z/M\xfcller.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n"},
    PathRow{"Latin1Csv", "/z/M\xfcller.drw", OutputFormat::Csv, "/z/Müller.drw,mismatch,ACHSE,NABE,,L3ovTfxsbGVyLmRydw==\r\n"},
    PathRow{"Utf8Csv", "/z/Müller.drw", OutputFormat::Csv, "/z/Müller.drw,mismatch,ACHSE,NABE,,\r\n"},
    PathRow{"Latin1Jsonl", "/z/M\xfcller.drw", OutputFormat::Jsonl,
            R"({"path":"/z/Müller.drw","pathBytes":"L3ovTfxsbGVyLmRydw==","verdict":"mismatch",)"
            R"("baseName":"ACHSE","candidate":"NABE","reason":""})" "\n"},
    PathRow{"CodePageCsvQuoted", "/z/\x8a,\"a\".drw", OutputFormat::Csv,
            "\"/z/Š,\"\"a\"\".drw\",mismatch,ACHSE,NABE,,L3oviiwiYSIuZHJ3\r\n"},
    // A lone CR, with no LF after it, is quoted as well.
    PathRow{"LoneCrCsvQuoted", "/z/a\rb.drw", OutputFormat::Csv, "\"/z/a\rb.drw\",mismatch,ACHSE,NABE,,\r\n"},
    PathRow{"BackslashText", "/z/a\\b.drw", OutputFormat::Text, BackslashInText},
    PathRow{"ControlText", "/z/a\x07.drw", OutputFormat::Text,
            "/z/a\\u0007.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n"},
    // A Latin-1 Â (0xC2) in front of an ASCII letter is no C1 control: it goes out as it is.
    PathRow{"Latin1CircumflexText", "/z/\xc2" "A.drw", OutputFormat::Text,
            "/z/\xc2" "A.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n"},
    PathRow{"Latin1CircumflexLastText", "/z/a.drw\xc2", OutputFormat::Text,
            "/z/a.drw\xc2: mismatch, found \"NABE\", expected \"ACHSE\"\n"},
    PathRow{"C1ControlText", "/z/a\xc2\x85.drw", OutputFormat::Text,
            "/z/a\\u0085.drw: mismatch, found \"NABE\", expected \"ACHSE\"\n"}),
    [](const auto &row) { return std::string(row.param.label); });

TEST(RecordFormat, ErrorRecordsInTheMachineFormats)
{
    const QString path = nameFromBytes("/z/Entw\xfcrfe");
    const QString reason = QStringLiteral("Permission denied");
    QByteArray text, jsonl, csv;
    makeRecordFormat(OutputFormat::Text, false)->error(text, path, reason);
    makeRecordFormat(OutputFormat::Jsonl, false)->error(jsonl, path, reason);
    makeRecordFormat(OutputFormat::Csv, false)->error(csv, path, reason);
    EXPECT_EQ(text, QByteArray()); // standard error has it
    // An error record has the same keys as a checked drawing, with both names empty, so one reader
    // can take both kinds. The "/" inside pathBytes belongs to the standard base64 alphabet; the
    // URL-safe one would have "_" there.
    EXPECT_EQ(jsonl, R"({"path":"/z/Entwürfe","pathBytes":"L3ovRW50d/xyZmU=","verdict":"error","baseName":"",)"
                     R"("candidate":"","reason":"Permission denied"})" "\n");
    EXPECT_EQ(csv, "/z/Entwürfe,error,,,Permission denied,L3ovRW50d/xyZmU=\r\n");
}

TEST(RecordFormat, HeaderAndFooterOfEachFormat)
{
    Tally tally;
    // A single match makes the footer use the singular "1 file" beside the plural "0 mismatches".
    tally.count(CheckVerdict::Match);
    struct Row {
        OutputFormat format;
        // Drops the footer of the text format.
        bool quiet;
        QByteArray header;
        QByteArray footer;
    } rows[] = {
        {OutputFormat::Text, false, "", "1 file checked, 0 mismatches, 0 unreadable\n"},
        {OutputFormat::Text, true, "", ""},
        {OutputFormat::Jsonl, false, "", ""},
        {OutputFormat::Csv, false, "path,verdict,baseName,candidate,reason,pathBytes\r\n", ""},
    };
    for (const Row &row : rows) {
        const auto format = makeRecordFormat(row.format, row.quiet);
        QByteArray header, footer;
        format->header(header);
        format->footer(footer, tally);
        EXPECT_EQ(header, row.header);
        EXPECT_EQ(footer, row.footer);
    }
}

struct SpreadsheetRow {
    QString text;
    CsvStyle style;
    QByteArray field;
};

// The spreadsheet csv quotes every field, and a field that a spreadsheet would compute gets a
// "'" in front; plain csv quotes only what needs it, for the separator in use.
TEST(RecordFormat, CsvFieldsForASpreadsheet)
{
    // The second member turns on the spreadsheet's rules. With it off, the separator alone changes
    // what needs quotes: "a,b" goes out bare here and "a;b" is quoted, while a default CsvStyle
    // leaves "a;b" bare.
    const CsvStyle semicolon{u';', false};
    const CsvStyle excel{u';', true};
    // The same formula appears in both styles: plain csv quotes it just for the quotes it
    // contains, and the spreadsheet style also puts the "'" in front. The position counts, not the
    // character alone, so "A=B" gets no "'".
    const SpreadsheetRow rows[] = {
        {u"a,b"_qs, semicolon, "a,b"},
        {u"a;b"_qs, semicolon, "\"a;b\""},
        {u"a;b"_qs, CsvStyle{}, "a;b"},
        {u"=HYPERLINK(\"x\")"_qs, CsvStyle{}, "\"=HYPERLINK(\"\"x\"\")\""},
        {u"WELLE"_qs, excel, "\"WELLE\""},
        {u""_qs, excel, "\"\""},
        {u"Größe"_qs, excel, "\"Größe\""},
        {u"=HYPERLINK(\"x\")"_qs, excel, "\"'=HYPERLINK(\"\"x\"\")\""},
        {u"+49"_qs, excel, "\"'+49\""},
        {u"-A"_qs, excel, "\"'-A\""},
        {u"@SUM(A1)"_qs, excel, "\"'@SUM(A1)\""},
        {u"\tTAB"_qs, excel, "\"'\tTAB\""},
        {u"\rCR"_qs, excel, "\"'\rCR\""},
        {u"A=B"_qs, excel, "\"A=B\""},
    };
    for (const SpreadsheetRow &row : rows) {
        QByteArray out;
        appendCsvField(out, row.text, row.style);
        EXPECT_EQ(out, row.field) << row.text.toStdString();
    }
    // The spreadsheet's header comes after the byte-order mark, with the separator given.
    QByteArray header;
    makeRecordFormat(OutputFormat::Csv, false, excel)->header(header);
    EXPECT_EQ(header, "\xEF\xBB\xBF\"path\";\"verdict\";\"baseName\";\"candidate\";\"reason\";\"pathBytes\"\r\n");
}

// Verdicts go through count() as in a real run. Errors belong to no verdict, so their number is
// set directly.
Tally tallyOf(std::initializer_list<CheckVerdict> verdicts, qsizetype errors = 0)
{
    Tally tally;
    for (const CheckVerdict verdict : verdicts)
        tally.count(verdict);
    tally.errors = errors;
    return tally;
}

constexpr auto M = CheckVerdict::Match;
constexpr auto X = CheckVerdict::Mismatch;
constexpr auto U = CheckVerdict::Unreadable;
constexpr auto S = CheckVerdict::Skipped;

// Mismatches and unreadable files are named even at zero, skipped files and errors just when there
// are some. A skipped file counts among the files and an error does not: one skipped, one match
// and one error give "2 files checked".
TEST(Tally, SummaryLine)
{
    EXPECT_EQ(summaryLine(tallyOf({})), "0 files checked, 0 mismatches, 0 unreadable");
    EXPECT_EQ(summaryLine(tallyOf({M, X, X, U, M, M, M, M, M, M, M, M})),
              "12 files checked, 2 mismatches, 1 unreadable");
    EXPECT_EQ(summaryLine(tallyOf({X})), "1 file checked, 1 mismatch, 0 unreadable");
    EXPECT_EQ(summaryLine(tallyOf({S, M}, 1)), "2 files checked, 0 mismatches, 0 unreadable, 1 skipped, 1 error");
    EXPECT_EQ(summaryLine(tallyOf({}, 2)), "0 files checked, 0 mismatches, 0 unreadable, 2 errors");
}

// 1 means that there is a mismatch and every file could be checked. A skipped or unreadable file
// or an error gives 2, even beside a mismatch, and an empty tally gives 0.
TEST(Tally, ExitStatus)
{
    const struct {
        Tally tally;
        int status;
    } rows[] = {
        {tallyOf({}), 0},
        {tallyOf({M, M}), 0},
        {tallyOf({M, X}), 1},
        {tallyOf({M, S}), 2}, // listed, not checked: a gate must not pass
        {tallyOf({X, S}), 2},
        {tallyOf({M, U}), 2},
        {tallyOf({X, U}), 2},
        {tallyOf({M}, 1), 2},
        {tallyOf({X}, 1), 2},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.tally.exitStatus(), row.status) << summaryLine(row.tally).toStdString();
}

} // namespace
