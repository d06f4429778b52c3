// SPDX-License-Identifier: MIT
#include <cli/localeseparator.h>
#include <cli/options.h>
#include <cli/windowsarguments.h>
#include <engine/filenames.h>

#include <gtest/gtest.h>

using namespace blattwart::cli;

namespace {

using Arguments = std::vector<const char *>;

QStringList args(const Arguments &items)
{
    QStringList list;
    for (const char *item : items)
        list.append(blattwart::nameFromBytes(item)); // as the program takes its arguments on POSIX
    return list;
}

struct GoodRow {
    Arguments arguments;
    QStringList paths;
    bool recursive;
    OutputFormat format;
    bool quiet;
    int jobs;
    bool progress;
    QString filesFrom = {};
    bool nullSeparated = false;
    bool latest = false;
    bool errorOnEmpty = false;
    bool excel = false;
    QChar separator = {};
    QString outputFile = {};
};

void printArguments(const Arguments &arguments, std::ostream *os)
{
    for (const char *argument : arguments)
        *os << '[' << argument << ']';
}

void PrintTo(const GoodRow &row, std::ostream *os) { printArguments(row.arguments, os); }

class GoodArguments : public testing::TestWithParam<GoodRow> {};

TEST_P(GoodArguments, AreReadIntoOptions)
{
    const GoodRow &row = GetParam();
    const ParsedArguments parsed = parseArguments(args(row.arguments));
    ASSERT_EQ(parsed.error, QString());
    EXPECT_EQ(parsed.options.paths, row.paths);
    EXPECT_EQ(parsed.options.recursive, row.recursive);
    EXPECT_EQ(parsed.options.format, row.format);
    EXPECT_EQ(parsed.options.quiet, row.quiet);
    EXPECT_EQ(parsed.options.jobs, row.jobs);
    EXPECT_EQ(parsed.options.progress, row.progress);
    EXPECT_EQ(parsed.options.filesFrom, row.filesFrom);
    EXPECT_EQ(parsed.options.nullSeparated, row.nullSeparated);
    EXPECT_EQ(parsed.options.latest, row.latest);
    EXPECT_EQ(parsed.options.errorOnEmpty, row.errorOnEmpty);
    EXPECT_EQ(parsed.options.excel, row.excel);
    EXPECT_EQ(parsed.options.separator, row.separator);
    EXPECT_EQ(parsed.options.outputFile, row.outputFile);
}

const QStringList d{QStringLiteral("d")};
constexpr auto Text = OutputFormat::Text;
constexpr auto Jsonl = OutputFormat::Jsonl;
constexpr auto Csv = OutputFormat::Csv;

INSTANTIATE_TEST_SUITE_P(Rows, GoodArguments, testing::Values(
    //       arguments                          paths  rec    format quiet  jobs progress
    GoodRow{{"d"},                              d,     false, Text,  false, 0,   true},
    GoodRow{{"-r", "d"},                        d,     true,  Text,  false, 0,   true},
    GoodRow{{"d", "--recursive"},               d,     true,  Text,  false, 0,   true},
    GoodRow{{"-f", "jsonl", "d"},               d,     false, Jsonl, false, 0,   true},
    GoodRow{{"-fcsv", "d"},                     d,     false, Csv,   false, 0,   true},
    GoodRow{{"--format=csv", "d"},              d,     false, Csv,   false, 0,   true},
    GoodRow{{"--format", "text", "d"},          d,     false, Text,  false, 0,   true},
    GoodRow{{"-f", "csv", "-f", "jsonl", "d"},  d,     false, Jsonl, false, 0,   true},
    GoodRow{{"-rqj8", "d"},                     d,     true,  Text,  true,  8,   true},
    GoodRow{{"-j", "1", "d"},                   d,     false, Text,  false, 1,   true},
    GoodRow{{"--jobs=1024", "d"},               d,     false, Text,  false, 1024, true},
    GoodRow{{"--no-progress", "d"},             d,     false, Text,  false, 0,   false},
    GoodRow{{"--", "-r", "--jobs"},             {QStringLiteral("-r"), QStringLiteral("--jobs")},
                                                       false, Text,  false, 0,   true},
    GoodRow{{"-", "b", "a"},                    {QStringLiteral("-"), QStringLiteral("b"), QStringLiteral("a")},
                                                       false, Text,  false, 0,   true},
    // A list of PATHs instead of or beside them: no PATH argument is needed then.
    GoodRow{{"--files-from", "-"},              {},    false, Text,  false, 0,   true, QStringLiteral("-")},
    GoodRow{{"--files-from=list", "-0", "d"},   d,     false, Text,  false, 0,   true, QStringLiteral("list"), true},
    GoodRow{{"-r0", "--null", "--files-from", "list"}, {}, true, Text, false, 0,  true, QStringLiteral("list"), true},
    GoodRow{{"--latest", "d"},                  d,     false, Text,  false, 0,   true, {}, false, true},
    GoodRow{{"d", "--error-on-empty"},          d,     false, Text,  false, 0,   true, {}, false, false, true},
    // The spreadsheet csv is csv; so is a separator given.
    GoodRow{{"--excel", "d"},                   d,     false, Csv,   false, 0,   true, {}, false, false, false, true},
    GoodRow{{"-f", "csv", "--excel", "d"},      d,     false, Csv,   false, 0,   true, {}, false, false, false, true},
    GoodRow{{"--separator", ";", "d"},          d,     false, Csv,   false, 0,   true, {}, false, false, false, false,
            u';'},
    GoodRow{{"--excel", "--separator=\t", "d"}, d,    false, Csv,   false, 0,   true, {}, false, false, false, true,
            u'\t'},
    // Any format into a file.
    GoodRow{{"-o", "r.csv", "-fcsv", "d"},      d,     false, Csv,   false, 0,   true, {}, false, false, false, false,
            {}, QStringLiteral("r.csv")},
    GoodRow{{"d", "--output=-"},                d,     false, Text,  false, 0,   true, {}, false, false, false, false,
            {}, QStringLiteral("-")}));

#ifdef BLATTWART_HAVE_XLSX
INSTANTIATE_TEST_SUITE_P(Workbook, GoodArguments, testing::Values(
    GoodRow{{"-f", "xlsx", "-obericht.xlsx", "d"}, d, false, OutputFormat::Xlsx, false, 0, true, {}, false, false,
            false, false, {}, QStringLiteral("bericht.xlsx")}));
#endif

struct BadRow {
    Arguments arguments;
    const char *message;
};

void PrintTo(const BadRow &row, std::ostream *os) { printArguments(row.arguments, os); }

class BadArguments : public testing::TestWithParam<BadRow> {};

TEST_P(BadArguments, GiveAUsageError)
{
    const ParsedArguments parsed = parseArguments(args(GetParam().arguments));
    EXPECT_EQ(parsed.error, QString::fromUtf8(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Rows, BadArguments, testing::Values(
    BadRow{{}, "no PATH given"},
    BadRow{{"-r", "-q"}, "no PATH given"},
    BadRow{{"-0", "--latest"}, "no PATH given"},
    BadRow{{"-0", "d"}, "-0 (--null) is for the names of a --files-from list, and none is given"},
    BadRow{{"--null", "-r", "d"}, "-0 (--null) is for the names of a --files-from list, and none is given"},
    BadRow{{"--excel", "-f", "jsonl", "d"}, "--excel is for csv output, not for -f jsonl"},
    BadRow{{"-f", "text", "--separator", ";", "d"}, "--separator is for csv output, not for -f text"},
    BadRow{{"--separator", ";;", "d"}, "--separator needs one character other than a quote or a line end, not ';;'"},
    BadRow{{"--separator=\"", "d"}, "--separator needs one character other than a quote or a line end, not '\"'"},
    BadRow{{"--separator=", "d"}, "--separator needs one character other than a quote or a line end, not ''"},
    // A byte that is no character of the locale (nor of UTF-8); Windows hands over a lone half.
    BadRow{{"--separator", "\xff", "d"}, "--separator needs one character other than a quote or a line end, not '\\xff'"},
    BadRow{{"--separator=\xc3", "d"}, "--separator needs one character other than a quote or a line end, not '\\xc3'"},
    BadRow{{"d", "--files-from"}, "--files-from needs a value"},
    BadRow{{"--files-from="}, "--files-from needs a file name, or - for standard input"},
    BadRow{{"--latest=yes", "d"}, "--latest takes no value"},
    BadRow{{"--error-on-empty=1", "d"}, "--error-on-empty takes no value"},
    BadRow{{"-x", "d"}, "unknown option '-x'"},
    BadRow{{"-rx", "d"}, "unknown option '-x'"},
    BadRow{{"--frob", "d"}, "unknown option '--frob'"},
    BadRow{{"--recursive=yes", "d"}, "--recursive takes no value"},
    BadRow{{"-f", "xml", "d"}, "unknown format 'xml' for -f (text, jsonl, csv or xlsx)"},
    BadRow{{"--format=JSONL", "d"}, "unknown format 'JSONL' for --format (text, jsonl, csv or xlsx)"},
    BadRow{{"-o", "", "d"}, "-o needs a file name, or - for standard output"},
    BadRow{{"d", "--output"}, "--output needs a value"},
    // The program never writes a drawing, whatever the letter case of the name.
    BadRow{{"-o", "x/bericht.DRW.csv", "d"},
           "-o 'x/bericht.DRW.csv' is named like a drawing (*.drw*); blattwart-check never writes a drawing"},
    BadRow{{"d", "-f"}, "-f needs a value"},
    BadRow{{"d", "--jobs"}, "--jobs needs a value"},
    BadRow{{"-j", "0", "d"}, "-j needs a whole number from 1 to 1024, not '0'"},
    BadRow{{"-j", "-3", "d"}, "-j needs a whole number from 1 to 1024, not '-3'"},
    BadRow{{"--jobs=many", "d"}, "--jobs needs a whole number from 1 to 1024, not 'many'"},
    BadRow{{"--jobs=1025", "d"}, "--jobs needs a whole number from 1 to 1024, not '1025'"}));

#ifdef BLATTWART_HAVE_XLSX
INSTANTIATE_TEST_SUITE_P(Workbook, BadArguments, testing::Values(
    BadRow{{"--excel", "-f", "xlsx", "d"}, "--excel is for csv output, not for -f xlsx"}));
#else
// A build without libxlsxwriter says so.
INSTANTIATE_TEST_SUITE_P(Workbook, BadArguments, testing::Values(
    BadRow{{"-f", "xlsx", "d"}, "-f xlsx is not available in this build (it is built without libxlsxwriter)"}));
#endif

TEST(Options, HelpAndVersionNeedNoPath)
{
    EXPECT_TRUE(parseArguments(args({"--help"})).options.help);
    EXPECT_TRUE(parseArguments(args({"-h"})).error.isEmpty());
    EXPECT_TRUE(parseArguments(args({"--version"})).options.version);
    EXPECT_TRUE(parseArguments(args({"--version"})).error.isEmpty());
    EXPECT_TRUE(parseArguments(args({"-V"})).options.version);
    EXPECT_TRUE(parseArguments(args({"-V"})).error.isEmpty());
}

TEST(Options, DefaultJobsAreAtLeastOne)
{
    EXPECT_GE(effectiveJobs(Options{}), 1);
    Options three;
    three.jobs = 3;
    EXPECT_EQ(effectiveJobs(three), 3);
}

TEST(Options, HelpNamesEveryOptionAndExitStatus)
{
    const QString help = helpText();
    for (const char *word : {"-r, --recursive", "-f, --format", "-q, --quiet", "-j, --jobs", "--no-progress",
                             "-h, --help", "-V, --version", "--files-from FILE", "-0, --null", "--latest",
                             "--error-on-empty", "no drawings found", "pathBytes", "--excel", "--separator C",
                             "UTF-16", "line number", "reason", "error", "jsonl",
                             "csv", "skipped", "unreadable", "64", "checked once", "interrupted after N drawings",
                             "128+N", "never opened"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(help.startsWith(usageLine()));
}

} // namespace

namespace {

// The Windows habits of the command line: their text rules hold on every platform.
TEST(WindowsArguments, AQuoteAtTheEndIsTheBackslashWindowsQuotingTook)
{
    const struct {
        const char16_t *given;
        const char16_t *mended;
    } rows[] = {
        {u"C:\\Zeichnungen\"", u"C:\\Zeichnungen\\"}, // from "C:\Zeichnungen\"
        {u"C:\"", u"C:\\"},                             // from "C:\": the root, not C:'s current folder
        {u"C:\\Zeichnungen\" ", u"C:\\Zeichnungen\\"},  // from "C:\Zeichnungen\" > x.csv in cmd
        {u"C:\\Zeichnungen", u"C:\\Zeichnungen"},
        {u"\"", u"\""},                                  // --separator "\"" gives a quote alone
        {u"", u""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(withStrayQuoteMended(QString::fromUtf16(row.given)), QString::fromUtf16(row.mended));
}

TEST(WindowsArguments, PatternsAreStarsAndQuestionMarksOutsideTheLongPathPrefix)
{
    EXPECT_TRUE(holdsWildcard(u"C:\\Zeichnungen\\*.drw*"_qs));
    EXPECT_TRUE(holdsWildcard(u"teil?.drw"_qs));
    EXPECT_TRUE(holdsWildcard(u"\\\\?\\C:\\x\\*.drw"_qs));
    EXPECT_FALSE(holdsWildcard(u"\\\\?\\C:\\x\\a.drw"_qs));
    EXPECT_FALSE(holdsWildcard(u"\\\\.\\pipe\\x"_qs));
    EXPECT_FALSE(holdsWildcard(u"C:\\Zeichnungen"_qs));
}

TEST(LocaleSeparator, TheSettingOrTheDecimalSeparatorDecides)
{
    EXPECT_EQ(listSeparatorFor(QString(), QStringLiteral(",")), u';');
    EXPECT_EQ(listSeparatorFor(QString(), QStringLiteral(".")), u',');
    EXPECT_EQ(listSeparatorFor(QStringLiteral("|"), QStringLiteral(",")), u'|');
    EXPECT_EQ(listSeparatorFor(QStringLiteral(";;"), QStringLiteral(".")), u',');
    EXPECT_EQ(listSeparatorFor(QStringLiteral("\""), QStringLiteral(",")), u';');
}

#ifdef Q_OS_WIN
TEST(WindowsArguments, SlashQuestionMarkAsksForTheHelpAndTheHelpShowsWindows)
{
    const ParsedArguments parsed = parseArguments({QStringLiteral("/?")});
    EXPECT_EQ(parsed.error, QString());
    EXPECT_TRUE(parsed.options.help);
    const QString help = helpText();
    for (const char *word : {"dir /b /s", "C:\\Zeichnungen", "/?", "*.drw*", "code page", "UTF-8, the same bytes"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    // A backslash is not doubled on Windows: the help does not say so.
    EXPECT_FALSE(help.contains(QStringLiteral("\"\\\" as \"\\\\\"")));
}

TEST(WindowsArguments, AQuoteAtTheEndOfAPathIsMended)
{
    const ParsedArguments parsed = parseArguments({QStringLiteral("C:\\Zeichnungen\""), QStringLiteral("-r")});
    EXPECT_EQ(parsed.error, QString());
    EXPECT_EQ(parsed.options.paths, QStringList{QStringLiteral("C:\\Zeichnungen\\")});
    EXPECT_TRUE(parsed.options.recursive);
    // An option's value is taken as it is.
    EXPECT_EQ(parseArguments({QStringLiteral("--separator=\""), QStringLiteral("d")}).error,
              QStringLiteral("--separator needs one character other than a quote or a line end, not '\"'"));
}
#else
TEST(Options, SlashQuestionMarkIsAPathOnPosix)
{
    EXPECT_EQ(parseArguments({QStringLiteral("/?")}).options.paths, QStringList{QStringLiteral("/?")});
}
#endif

} // namespace
