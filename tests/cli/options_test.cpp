// SPDX-License-Identifier: MIT
#include <cli/localeseparator.h>
#include <cli/options.h>
#include <cli/windowsarguments.h>
#include <engine/filenames.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using namespace blattwart::cli;

namespace {

using Arguments = std::vector<const char *>;

// Goes through nameFromBytes instead of a UTF-8 conversion, so a row can hold bytes that are no
// valid text. The rows with a lone "\xff" or "\xc3" depend on this: the expected messages show
// those bytes escaped.
QStringList args(const Arguments &items)
{
    QStringList list;
    for (const char *item : items)
        list.append(blattwart::nameFromBytes(item)); // as the program takes its arguments on POSIX
    return list;
}

// Rows fill this struct by position, and the fields with a default may be left off at the end. A
// row that changes a late field must spell out those before it: for errorOnEmpty that is {},
// false, false, true after progress. A new field belongs at the end, with a default; put in among
// the bools it would shift the values of the rows, and the compiler might not object.
struct GoodRow {
    Arguments arguments;
    QStringList paths;
    bool recursive;
    OutputFormat format;
    bool quiet;
    // 0 is what the parser leaves when no -j is given; effectiveJobs turns it into a real number
    // later.
    int jobs;
    bool progress;
    QString filesFrom = {};
    bool nullSeparated = false;
    bool latest = false;
    bool errorOnEmpty = false;
    bool excel = false;
    // A null QChar means that no --separator was given, even where the format is csv.
    QChar separator = {};
    QString outputFile = {};
};

// The brackets keep the arguments apart, so that an empty one still shows, as [] in the row {"-o",
// "", "d"}.
void printArguments(const Arguments &arguments, std::ostream *os)
{
    for (const char *argument : arguments)
        *os << '[' << argument << ']';
}

// GoogleTest finds this overload through the namespace of the row type, so it has to stay in the
// same namespace as GoodRow. Without it a failing row would be shown as the raw bytes of the
// struct.
void PrintTo(const GoodRow &row, std::ostream *os) { printArguments(row.arguments, os); }

// The fixture holds no state. It gives the test its parameter type and the name to which the
// tables below, Rows and Workbook, attach their rows.
class GoodArguments : public testing::TestWithParam<GoodRow> {};

TEST_P(GoodArguments, AreReadIntoOptions)
{
    const GoodRow &row = GetParam();
    const ParsedArguments parsed = parseArguments(args(row.arguments));
    // Ends the row at once when the parser refuses the arguments, so the failure shows the message
    // and not a list of options that differ. A null and an empty QString compare equal, so either
    // counts as no error.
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

// The rows also fix how spellings combine. In "-rqj8" the letters r and q are flags, and j takes
// the rest, 8, as its value. The later of two -f options wins. After "--" even "-r" and "--jobs"
// are paths, and a lone "-" is a path as well. Paths keep the order in which they were given: "b",
// "a" is not sorted.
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
// Needs a name other than Rows, because GoogleTest builds the test names from it and two tables of
// one fixture must not share one. The row also covers a value attached to its short option:
// "-obericht.xlsx" gives the file name bericht.xlsx.
INSTANTIATE_TEST_SUITE_P(Workbook, GoodArguments, testing::Values(
    GoodRow{{"-f", "xlsx", "-obericht.xlsx", "d"}, d, false, OutputFormat::Xlsx, false, 0, true, {}, false, false,
            false, false, {}, QStringLiteral("bericht.xlsx")}));
#endif

// The message is the whole text expected, in UTF-8, not a part of it. Rewording an error in the
// parser therefore means changing its rows here too.
struct BadRow {
    Arguments arguments;
    const char *message;
};

void PrintTo(const BadRow &row, std::ostream *os) { printArguments(row.arguments, os); }

class BadArguments : public testing::TestWithParam<BadRow> {};

TEST_P(BadArguments, GiveAUsageError)
{
    const ParsedArguments parsed = parseArguments(args(GetParam().arguments));
    // Only the error is compared; what the options hold after a refused command line is left open.
    EXPECT_EQ(parsed.error, QString::fromUtf8(GetParam().message));
}

// Some rows fix which error comes first: "-0" with "--latest" lacks both a path and a list, and
// the missing path is reported. Others fix what is named: "-rx" complains about '-x', the one
// unknown letter, and a bad number is reported under the spelling used, -j or --jobs. In {"-j",
// "-3"} the "-3" is the value of -j and not an option, so the message is about the range. An empty
// value, as in "--separator=", is quoted as ''.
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
// Where xlsx can be written, -f xlsx is a known format and the clash with --excel is the error. In
// the other build the format itself is refused. Just one of the two branches is compiled, so both
// can use the name Workbook.
INSTANTIATE_TEST_SUITE_P(Workbook, BadArguments, testing::Values(
    BadRow{{"--excel", "-f", "xlsx", "d"}, "--excel is for csv output, not for -f xlsx"}));
#else
// A build without libxlsxwriter says so.
INSTANTIATE_TEST_SUITE_P(Workbook, BadArguments, testing::Values(
    BadRow{{"-f", "xlsx", "d"}, "-f xlsx is not available in this build (it is built without libxlsxwriter)"}));
#endif

// Without a path, other command lines end in "no PATH given". Asking for the help or the version
// must get past that check.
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
    // A fresh Options has no job count chosen. Only the lower bound is checked here, while a
    // number that was set, such as 3, has to come back unchanged.
    EXPECT_GE(effectiveJobs(Options{}), 1);
    Options three;
    three.jobs = 3;
    EXPECT_EQ(effectiveJobs(three), 3);
}

// An option's names as written in the documents: "--jobs", and "-j" where it has a short form.
QString longName(const OptionSpec &option) { return QLatin1String("--") + QLatin1String(option.longName); }
QString shortName(const OptionSpec &option)
{
    return option.shortName != 0 ? QStringLiteral("-%1").arg(QLatin1Char(option.shortName)) : QString();
}

TEST(Options, HelpNamesEveryOptionAndExitStatus)
{
    const QString help = helpText();
    // Each option at the start of a line of its own, as "  -j, --jobs N" or "      --latest".
    for (const OptionSpec &option : optionTable()) {
        // The line end in front ties the names to the start of a line; a mention in running text
        // does not count. The six blanks of an option with only a long name are as wide as "  -j,
        // ", so the long names stand below each other.
        QString names = option.shortName != 0 ? QStringLiteral("\n  %1, %2").arg(shortName(option), longName(option))
                                              : QStringLiteral("\n      %1").arg(longName(option));
        // valueName is null for an option that takes no value.
        if (option.valueName)
            names += QLatin1Char(' ') + QLatin1String(option.valueName);
        // A blank or a line end must follow, or a longer name could stand in for a shorter one, as
        // "--files-from" would for "--files". The line end occurs where the names are so wide that
        // the help starts on the next line.
        EXPECT_TRUE(help.contains(names + QLatin1Char(' ')) || help.contains(names + QLatin1Char('\n')))
            << names.toStdString();
    }
    // These words may stand anywhere in the help. They stand for topics that it must not lose,
    // such as the exit status 64 or the encoding of lists.
    for (const char *word : {"no drawings found", "pathBytes", "UTF-16", "line number", "reason", "error", "jsonl",
                             "csv", "skipped", "unreadable", "64", "checked once", "interrupted after N drawings",
                             "128+N", "never opened"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(help.startsWith(usageLine()));
}

// "  -j, --jobs N" or "      --latest" at the start of a line of --help's option block.
bool startsWithNames(const QString &line)
{
    // Both alternatives are six characters wide, and "--" must follow them. The pattern has no
    // multiline option, so ^ matches only at the start of the string: pass one line at a time.
    static const QRegularExpression names(QStringLiteral("^  (-[[:alnum:]], |    )--"));
    return names.match(line).hasMatch();
}

TEST(Options, HelpWrapsEachOptionBesideItsNames)
{
    const QStringList lines = optionsHelp().split(QLatin1Char('\n'));
    // Guards the loop below: with only the heading and the empty last piece there would be no line
    // to check, and the test would pass without having looked at anything.
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Options:"));
    EXPECT_EQ(lines.last(), QString()); // the block ends with a line end
    const QString helpColumn(24, u' ');
    // Leaves out the first and the last piece. A block of a heading and 20 lines splits into 22
    // pieces, the last one empty, and mid(1, 20) gives the 20 lines.
    for (const QString &line : lines.mid(1, lines.size() - 2)) {
        EXPECT_LE(line.size(), 78) << line.toStdString();
        // The help goes on in column 24; it starts there beside the names, or on the next line
        // where the names reach that column.
        const bool helpInColumn24 = line.size() > 24 && line.at(23) == u' ' && line.at(24) != u' ';
        // A line with names passes in one of two ways. Either the help begins in column 24 after a
        // blank, or the names are longer than 22 characters, so that two blanks no longer fit
        // before that column, and nothing follows them on the line. mid(6) skips the lead, which
        // has double blanks of its own; a double blank after it would mean that help text follows.
        if (startsWithNames(line))
            EXPECT_TRUE(helpInColumn24 || (line.size() > 22 && !line.mid(6).contains(QLatin1String("  "))))
                << line.toStdString();
        else
            EXPECT_TRUE(line.startsWith(helpColumn) && helpInColumn24) << line.toStdString();
    }
    const QString help = optionsHelp();
    // One example of each layout. "      --files-from FILE" is 23 characters wide, so its help
    // moves to the next line. "  -r, --recursive" is 17 wide and is filled up with 7 blanks to
    // column 24.
    EXPECT_TRUE(help.contains(QStringLiteral("      --files-from FILE\n                        also check the PATHs")));
    EXPECT_TRUE(help.contains(QStringLiteral("  -r, --recursive       also check every subfolder, however deep, "
                                             "depth-first:\n                        a folder's drawings first")));
}

// The documents a user reads, in the tree.
QString documentText(const char *relativePath)
{
    // BLATTWART_SOURCE_DIR has to be a string literal, since it is joined with "/" at compile
    // time.
    QFile file(QStringLiteral(BLATTWART_SOURCE_DIR "/") + QLatin1String(relativePath));
    // An unreadable document gives an empty text, from which no entries can be taken. The test
    // that uses it stops at its assertions that the entries are not empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The options that a piece of a document names: "-r", "--files-from".
QStringList optionsNamedIn(const QString &text)
{
    // An option counts only at the start of the text or after a blank, a backtick, a quote or a
    // parenthesis. So the hyphen in "depth-first" or "UTF-8" starts none. A letter or digit must
    // follow the dashes, which leaves out a bare "-" or "--". From "-j, --jobs N" the capture
    // takes "-j" and "--jobs", without the character before them.
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s`\"(])(--?[A-Za-z0-9][A-Za-z0-9-]*)"));
    QStringList named;
    for (QRegularExpressionMatchIterator it = option.globalMatch(text); it.hasNext();)
        named.append(it.next().captured(1));
    return named;
}

// The man page's OPTIONS entries (the line after each .TP), as they read: "-f, --format FORMAT".
QStringList manPageOptionEntries(const QString &page)
{
    const QStringList lines = page.split(QLatin1Char('\n'));
    // Compares whole lines, so the heading must read exactly like this. Without it start is -1,
    // and the loop below does not run.
    const qsizetype start = lines.indexOf(QStringLiteral(".SH OPTIONS"));
    QStringList entries;
    // Goes on to the next .SH heading. The test of i + 1 is there because the line after a .TP is
    // read: a .TP at the very end of the page has none.
    for (qsizetype i = start + 1; start >= 0 && i + 1 < lines.size() && !lines.at(i).startsWith(QLatin1String(".SH"));
         ++i) {
        if (lines.at(i) != QLatin1String(".TP"))
            continue;
        QString entry = lines.at(i + 1);
        // The page writes its dashes as roff's "\-"; the names to compare with have plain ones.
        entry.replace(QLatin1String("\\-"), QLatin1String("-"));
        // Takes away a macro at the start of the line, the font changes and the quotes.
        // "\fB\-j\fR, \fB\-\-jobs\fR \fIN\fR" ends up as "-j, --jobs N".
        static const QRegularExpression markup(QStringLiteral("^\\.[A-Z]+ |\\\\f[BIRP]|\""));
        entry.remove(markup);
        entries.append(entry);
    }
    return entries;
}

// The README's table of blattwart-check's options: the first cell of each row.
QStringList readmeOptionCells(const QString &readme)
{
    // The line ends on both sides make this the whole heading, so a longer heading that begins the
    // same way is not taken for it.
    const qsizetype start = readme.indexOf(QLatin1String("\n## blattwart-check\n"));
    // Searches from start + 1, because the pattern also fits the heading just found and would give
    // an empty section.
    const qsizetype end = readme.indexOf(QLatin1String("\n## "), start + 1);
    QStringList cells;
    if (start < 0)
        return cells;
    for (const QString &line : readme.mid(start, end - start).split(QLatin1Char('\n'))) {
        // Only a first cell that begins with a backtick is taken, which leaves out the table's
        // heading and the line of dashes below it. The match is lazy, so it ends with the first
        // cell and does not run on into the description.
        static const QRegularExpression row(QStringLiteral("^\\| (`.*?[^\\\\]) \\|"));
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            cells.append(match.captured(1));
    }
    return cells;
}

// Every option is in each document, with its short form beside it, and no document names an
// option that the program does not take.
TEST(Options, EveryDocumentNamesEveryOption)
{
    const QStringList manEntries = manPageOptionEntries(documentText("docs/blattwart-check.1"));
    const QStringList readmeCells = readmeOptionCells(documentText("README.md"));
    QStringList helpEntries = optionsHelp().split(QLatin1Char('\n'));
    // Keeps the first line of each option. The heading and the lines on which a help text goes on
    // are dropped, so options mentioned there are not looked at.
    helpEntries.removeIf([](const QString &line) { return !startsWithNames(line); });
    // The second check below goes through the entries, so with an empty list it would pass without
    // comparing anything. A moved document or a renamed heading has to fail here.
    ASSERT_FALSE(manEntries.isEmpty());
    ASSERT_FALSE(readmeCells.isEmpty());
    QStringList known;
    for (const OptionSpec &option : optionTable()) {
        known << longName(option);
        if (option.shortName != 0)
            known << shortName(option);
    }
    const struct {
        const char *document;
        QStringList entries;
    } documents[] = {{"--help", helpEntries}, {"the man page", manEntries}, {"the README", readmeCells}};
    for (const auto &document : documents) {
        for (const OptionSpec &option : optionTable()) {
            // Both forms must stand in the same entry: an entry with "--jobs" alone does not do
            // for an option that also has -j. The names are compared whole, not as parts of longer
            // ones.
            const bool found = std::any_of(document.entries.begin(), document.entries.end(), [&](const QString &entry) {
                const QStringList named = optionsNamedIn(entry);
                return named.contains(longName(option)) && (option.shortName == 0 || named.contains(shortName(option)));
            });
            EXPECT_TRUE(found) << document.document << " lacks " << longName(option).toStdString();
        }
        // The other direction: a name left in a document after its option was removed or renamed
        // is reported here.
        for (const QString &entry : document.entries)
            for (const QString &named : optionsNamedIn(entry))
                EXPECT_TRUE(known.contains(named)) << document.document << " names " << named.toStdString();
    }
    // The man page gives each value its name.
    for (const OptionSpec &option : optionTable()) {
        if (!option.valueName)
            continue;
        // The value's name must be the last word of the entry, after the long name, as in "-f,
        // --format FORMAT". An entry that ends in another word, or that lacks the value, does not
        // match.
        const QRegularExpression entry(QStringLiteral("(^|\\s)%1(\\s.*)?\\s%2$")
                                           .arg(QRegularExpression::escape(longName(option)),
                                                QLatin1String(option.valueName)));
        EXPECT_FALSE(manEntries.filter(entry).isEmpty()) << longName(option).toStdString();
    }
}

} // namespace

namespace {

// The Windows habits of the command line: their text rules hold on every platform.
TEST(WindowsArguments, AQuoteAtTheEndIsTheBackslashWindowsQuotingTook)
{
    // Windows' quoting rules read \" as a quote that belongs to the argument, so a quoted folder
    // that ends in a backslash arrives with a quote at its end. No Windows file name can hold a
    // quote, so turning it back loses nothing. Blanks after that quote go as well, as the third
    // row shows, while an argument that is a quote alone stays as it is.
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

// A setting of one usable character wins, as "|" does. An empty one, one of two characters or a
// quote is passed over, and the decimal separator decides: a decimal comma gives ';', since a
// comma between fields would clash with the numbers, and a decimal point gives ','. So ";;" with
// "." ends in ','.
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
    // Like --help, this has to work without a path, so an empty error is part of what is checked.
    const ParsedArguments parsed = parseArguments({QStringLiteral("/?")});
    EXPECT_EQ(parsed.error, QString());
    EXPECT_TRUE(parsed.options.help);
    const QString help = helpText();
    for (const char *word : {"dir /b /s", "C:\\Zeichnungen", "/?", "*.drw*", "code page", "UTF-8, the same bytes"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
    // A backslash is not doubled on Windows: the help does not say so.
    EXPECT_FALSE(help.contains(QStringLiteral("\"\\\" as \"\\\\\"")));
}

// The help on Windows, its option block too, speaks of nothing that Windows does not have.
TEST(WindowsArguments, TheHelpNamesNoPosixThings)
{
    // The texts differ by platform, so a change to the shared help can fail here and pass
    // elsewhere.
    const QString help = helpText();
    for (const char *word : {"FIFO", "SIGHUP", "SIGTERM", "find -print0", "/srv/"})
        EXPECT_FALSE(help.contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(optionsHelp().contains(QStringLiteral("character instead of a line end")));
}

TEST(WindowsArguments, AQuoteAtTheEndOfAPathIsMended)
{
    // The mending goes through the parser here, not through the helper alone, and the option after
    // the path must still be read.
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
    // A leading slash starts an absolute path here, and "?" is allowed in a file name, so "/?" can
    // name a real file and must reach the list of paths unchanged.
    EXPECT_EQ(parseArguments({QStringLiteral("/?")}).options.paths, QStringList{QStringLiteral("/?")});
}
#endif

} // namespace
