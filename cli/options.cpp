// SPDX-License-Identifier: MIT
#include "options.h"

#include "windowsarguments.h"

#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/orderedresults.h>

#include <QFileInfo>

#include <optional>
#include <QScopeGuard>

#ifndef Q_OS_WIN
#include <clocale>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>
#endif

namespace blattwart::cli {

namespace {

enum class OptionId {
    Recursive, FilesFrom, Null, Latest, ErrorOnEmpty, Format, Output, Excel, Separator, Quiet, Jobs, NoProgress, Help,
    Version
};

struct KnownOption {
    OptionId id;
    char shortName; // 0: long form only
    const char *longName;
    bool takesValue;
    OptionValue value; // what a shell offers for the value
    const char *summary; // for shell completion
};

constexpr KnownOption optionTable[] = {
    {OptionId::Recursive, 'r', "recursive", false, OptionValue::None, "also check every subfolder"},
    {OptionId::FilesFrom, 0, "files-from", true, OptionValue::File, "also check the PATHs named in a list"},
    {OptionId::Null, '0', "null", false, OptionValue::None, "the names in the list end with a NUL"},
    {OptionId::Latest, 0, "latest", false, OptionValue::None, "only the highest version of each drawing"},
    {OptionId::ErrorOnEmpty, 0, "error-on-empty", false, OptionValue::None, "a run that found no drawing fails"},
    {OptionId::Format, 'f', "format", true, OptionValue::Format, "the output format"},
    {OptionId::Output, 'o', "output", true, OptionValue::File, "write the output into a file"},
    {OptionId::Excel, 0, "excel", false, OptionValue::None, "csv as a spreadsheet opens it"},
    {OptionId::Separator, 0, "separator", true, OptionValue::Other, "the csv field separator"},
    {OptionId::Quiet, 'q', "quiet", false, OptionValue::None, "no summary line"},
    {OptionId::Jobs, 'j', "jobs", true, OptionValue::Other, "drawings checked at a time"},
    {OptionId::NoProgress, 0, "no-progress", false, OptionValue::None, "no progress on standard error"},
    {OptionId::Help, 'h', "help", false, OptionValue::None, "show the help"},
    {OptionId::Version, 'V', "version", false, OptionValue::None, "show the version"},
};

const KnownOption *optionByShortName(QChar name)
{
    for (const KnownOption &known : optionTable)
        if (known.shortName != 0 && name == QLatin1Char(known.shortName))
            return &known;
    return nullptr;
}

const KnownOption *optionByLongName(const QString &name)
{
    for (const KnownOption &known : optionTable)
        if (name == QLatin1String(known.longName))
            return &known;
    return nullptr;
}

std::optional<OutputFormat> formatNamed(const QString &name)
{
    if (name == QLatin1String("text"))
        return OutputFormat::Text;
    if (name == QLatin1String("jsonl"))
        return OutputFormat::Jsonl;
    if (name == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (name == QLatin1String("xlsx"))
        return OutputFormat::Xlsx;
    return std::nullopt;
}

// The one character that an argument is in the user's locale. On POSIX its bytes must make
// exactly one character of the encoding of the locale's LC_CTYPE ($'\xff' is none in a UTF-8
// locale); where that is plain ASCII (C, POSIX) or not installed, of UTF-8, as names are read.
// On Windows, which hands over UTF-16, one code unit that is no half of a pair.
std::optional<QChar> singleCharacter(const QString &value)
{
    const auto oneUnit = [&]() -> std::optional<QChar> {
        if (value.size() != 1 || value.at(0).isSurrogate())
            return std::nullopt;
        return value.at(0);
    };
#ifndef Q_OS_WIN
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (!user)
        return oneUnit();
    const auto freeUser = qScopeGuard([&] { ::freelocale(user); });
    if (std::strcmp(::nl_langinfo_l(CODESET, user), "ANSI_X3.4-1968") == 0)
        return oneUnit();
    const QByteArray bytes = nameToBytes(value);
    if (bytes.isEmpty())
        return std::nullopt;
    const locale_t before = ::uselocale(user); // this thread's only, and only for the call
    std::mbstate_t state {};
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.constData(), std::size_t(bytes.size()), &state);
    ::uselocale(before);
    if (used != std::size_t(bytes.size()) || wide <= 0 || wide > 0xFFFF || QChar::isSurrogate(char32_t(wide)))
        return std::nullopt;
    return QChar(char16_t(wide));
#else
    return oneUnit();
#endif
}

// An argument for a message: a byte that is no character as \xNN.
QString shownArgument(const QString &value)
{
    QString shown;
    for (const QChar c : value) {
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            shown += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// Applies one option; returns what is wrong with its value, or an empty text.
QString apply(Options &options, const KnownOption &option, const QString &shown, const QString &value)
{
    switch (option.id) {
    case OptionId::Recursive: options.recursive = true; break;
    case OptionId::Null: options.nullSeparated = true; break;
    case OptionId::Latest: options.latest = true; break;
    case OptionId::ErrorOnEmpty: options.errorOnEmpty = true; break;
    case OptionId::FilesFrom:
        if (value.isEmpty())
            return QStringLiteral("%1 needs a file name, or - for standard input").arg(shown);
        options.filesFrom = value;
        break;
    case OptionId::Output:
        if (value.isEmpty())
            return QStringLiteral("%1 needs a file name, or - for standard output").arg(shown);
        options.outputFile = value;
        break;
    case OptionId::Excel: options.excel = true; break;
    case OptionId::Separator: {
        const std::optional<QChar> separator = singleCharacter(value);
        if (!separator || *separator == u'"' || *separator == u'\r' || *separator == u'\n')
            return QStringLiteral("%1 needs one character other than a quote or a line end, not '%2'")
                .arg(shown, shownArgument(value));
        options.separator = *separator;
        break;
    }
    case OptionId::Quiet: options.quiet = true; break;
    case OptionId::NoProgress: options.progress = false; break;
    case OptionId::Help: options.help = true; break;
    case OptionId::Version: options.version = true; break;
    case OptionId::Format: {
        const std::optional<OutputFormat> format = formatNamed(value);
        if (!format)
            return QStringLiteral("unknown format '%1' for %2 (text, jsonl, csv or xlsx)").arg(value, shown);
        if (*format == OutputFormat::Xlsx && !xlsxAvailable())
            return QStringLiteral("-f xlsx is not available in this build (it is built without libxlsxwriter)");
        options.format = *format;
        options.formatGiven = true;
        break;
    }
    case OptionId::Jobs: {
        bool ok = false;
        const int jobs = value.toInt(&ok);
        if (!ok || jobs < 1 || jobs > MaxJobs)
            return QStringLiteral("%1 needs a whole number from 1 to %2, not '%3'")
                .arg(shown).arg(MaxJobs).arg(value);
        options.jobs = jobs;
        break;
    }
    }
    return {};
}

} // namespace

// Hand-written, not QCommandLineParser: that one accepts the same forms, but reports every
// unknown option after the whole line is read, without the dashes it was given with ("--x" and
// "-x" both come back as "x") and in Qt's translatable wording, so the first mistake of a line
// could not be named as it was typed.
ParsedArguments parseArguments(const QStringList &arguments)
{
    ParsedArguments parsed;
    Options &options = parsed.options;
    QString &error = parsed.error;

    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        if (!optionsEnded && isWindowsHelpRequest(argument)) {
            options.help = true;
            continue;
        }
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            options.paths.append(windowsPath(argument)); // a lone "-" is a PATH too
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const QString shown = QLatin1String("--") + name;
            const KnownOption *option = optionByLongName(name);
            if (!option)
                error = QStringLiteral("unknown option '%1'").arg(shown);
            else if (!option->takesValue && equals >= 0)
                error = QStringLiteral("%1 takes no value").arg(shown);
            else if (!option->takesValue)
                error = apply(options, *option, shown, {});
            else if (equals >= 0)
                error = apply(options, *option, shown, argument.mid(equals + 1));
            else if (i + 1 < arguments.size())
                error = apply(options, *option, shown, arguments.at(++i));
            else
                error = QStringLiteral("%1 needs a value").arg(shown);
            continue;
        }
        // A bundle of short options: flags, and at most one option with a value, last.
        for (qsizetype k = 1; k < argument.size() && error.isEmpty(); ++k) {
            const QString shown = QLatin1String("-") + argument.at(k);
            const KnownOption *option = optionByShortName(argument.at(k));
            if (!option) {
                error = QStringLiteral("unknown option '%1'").arg(shown);
            } else if (!option->takesValue) {
                error = apply(options, *option, shown, {});
            } else {
                if (k + 1 < argument.size())
                    error = apply(options, *option, shown, argument.mid(k + 1));
                else if (i + 1 < arguments.size())
                    error = apply(options, *option, shown, arguments.at(++i));
                else
                    error = QStringLiteral("%1 needs a value").arg(shown);
                break;
            }
        }
    }
    if (!error.isEmpty() || options.help || options.version)
        return parsed;
    if (options.paths.isEmpty() && options.filesFrom.isEmpty())
        error = QStringLiteral("no PATH given");
    else if (options.nullSeparated && options.filesFrom.isEmpty())
        error = QStringLiteral("-0 (--null) is for the names of a --files-from list, and none is given");
    else if ((options.excel || !options.separator.isNull()) && options.formatGiven && options.format != OutputFormat::Csv)
        error = QStringLiteral("%1 is for csv output, not for -f %2")
                    .arg(options.excel ? QStringLiteral("--excel") : QStringLiteral("--separator"),
                         formatName(options.format));
    else if (options.excel || !options.separator.isNull())
        options.format = OutputFormat::Csv;
    // The program only ever reads drawings: a report named as one would be taken for one, by the
    // next run and by the window.
    if (error.isEmpty() && !options.outputFile.isEmpty() && options.outputFile != QLatin1String("-")
        && matchesDrawingPattern(QFileInfo(options.outputFile).fileName()))
        error = QStringLiteral("-o '%1' is named like a drawing (*.drw*); blattwart-check never writes a drawing")
                    .arg(options.outputFile);
    if (error.isEmpty())
        options.paths = expandWindowsWildcards(options.paths);
    return parsed;
}

QString formatName(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Text: break;
    case OutputFormat::Jsonl: return QStringLiteral("jsonl");
    case OutputFormat::Csv: return QStringLiteral("csv");
    case OutputFormat::Xlsx: return QStringLiteral("xlsx");
    }
    return QStringLiteral("text");
}

bool xlsxAvailable()
{
#ifdef BLATTWART_HAVE_XLSX
    return true;
#else
    return false;
#endif
}

QList<OptionDescription> optionDescriptions()
{
    QList<OptionDescription> descriptions;
    for (const KnownOption &known : optionTable)
        descriptions.append({known.shortName, QLatin1String(known.longName), known.value, QLatin1String(known.summary)});
    return descriptions;
}

QStringList formatNames()
{
    QStringList names{QStringLiteral("text"), QStringLiteral("jsonl"), QStringLiteral("csv")};
    if (xlsxAvailable())
        names.append(QStringLiteral("xlsx"));
    return names;
}

int effectiveJobs(const Options &options)
{
    if (options.jobs > 0)
        return options.jobs;
    // Not the processors: a check waits on the file system far more than it computes.
    return qBound(1, OrderedResults::ioJobs(), MaxJobs);
}

QString usageLine()
{
    return QStringLiteral("Usage: blattwart-check [options] PATH...\n"
                          "       blattwart-check [options] --files-from FILE [PATH...]\n");
}

QString versionText() { return QStringLiteral("blattwart-check " BLATTWART_VERSION "\n"); }

namespace {

#ifdef Q_OS_WIN
constexpr char16_t linkHelp[] = uR"(A symbolic link or junction of such a name
that leads to no file is listed as well and reported as skipped, with the
reason; it is never opened.)";

constexpr char16_t namesHelp[] = uR"(A name is taken as Windows gives it; for its
base name the drawing's name is read as it is. A ".." in a PATH is resolved as
Windows resolves it.)";

constexpr char16_t nullHelp[] = uR"(  -0, --null            the names in the --files-from FILE end with a NUL
                        character instead of a line end; only with
                        --files-from)";

constexpr char16_t verdictsHelp[] = uR"(  unreadable  the file is there but cannot be opened or read (another program
              holds it locked, access is denied), or is no file (a folder, a
              device); it is never waited on
  skipped     the file was listed but is not there: it vanished before its
              turn came, or it is a link that leads to no file (its reason
              says why))";

constexpr char16_t stopHelp[] = uR"(Ctrl+C and Ctrl+Break end a run early: no check starts after it, the records
of the drawings checked so far)";

constexpr char16_t interruptedStatusHelp[] = uR"(  128+N interrupted: 130 by Ctrl+C, 149 by Ctrl+Break)";

constexpr char16_t escapingHelp[] = uR"(In text output, control characters are shown as \uXXXX; "\" is the folder
separator and stays as it is, except in front of what would read as such an
escape ("\u" and four hex digits), where it is doubled, so that two names never
print alike. The quoted names escape " and \ as JSON does.)";

constexpr char16_t platformHelp[] = uR"(On Windows:
  A PATH with * or ? is expanded as Windows programs do: the files and
  folders whose names match in its last step, in any letter case, hidden and
  system files left out, in natural order (C:\Zeichnungen\*.drw*); a pattern
  that matches nothing is an error record of its own. /? shows this help. A
  quote at the end of an argument ("C:\Zeichnungen\" reaches the program as
  C:\Zeichnungen") is read as the backslash it was.
  On a console the output is written as the characters it holds, so that
  umlauts show right in every code page (850, 1252, 65001); redirected into a
  file or a pipe it is UTF-8, the same bytes as on Linux.
  A --files-from list may be UTF-8 (with or without a byte-order mark),
  UTF-16 with its mark (PowerShell's ">"), or in the ANSI code page (Notepad)
  or the OEM code page (cmd's "dir /b > list.txt"): a line that is no valid
  UTF-8 is read in the ANSI code page and, where no file has that name, in
  the OEM code page.
  --excel takes the list separator of the region settings, as Excel does.

)";

constexpr char16_t examplesHelp[] = uR"(Examples:
  blattwart-check C:\Zeichnungen
  blattwart-check C:\Zeichnungen\*.drw*
  blattwart-check -r -f xlsx -o bericht.xlsx C:\Zeichnungen
  blattwart-check -r -f csv --excel C:\Zeichnungen > bericht.csv
  blattwart-check -rq --latest --error-on-empty C:\Zeichnungen ||
      echo drawings need attention
  dir /b /s C:\Zeichnungen\*.drw* > liste.txt
  blattwart-check --files-from liste.txt
)";
#else
constexpr char16_t linkHelp[] = uR"(A link of such a name that leads to no
file (dangling, as into an archive that is not mounted, in a loop, or to a
folder, a FIFO or a device) is listed as well and reported as skipped, with
the reason; it is never opened.)";

constexpr char16_t namesHelp[] = uR"(A name is taken as the bytes it is: a drawing or folder whose name is no valid
UTF-8 (a Latin-1 name from an old archive, say) is opened by exactly those
bytes, and for its base name and in the output those bytes read as
Windows-1252, the drawings' own code page. A ".." in a PATH is resolved as the
system resolves it, after the links in front of it.)";

constexpr char16_t nullHelp[] = uR"(  -0, --null            the names in the --files-from FILE end with a NUL, as
                        find -print0 writes them (a name may then end in CR);
                        only with --files-from)";

constexpr char16_t verdictsHelp[] = uR"(  unreadable  the file is there but cannot be opened or read, or is no regular
              file (a folder, a FIFO, a device), or it lies in a folder that can
              be listed but not entered; it is never waited on
  skipped     the file was listed but is not there: it vanished before its
              turn came, or it is a link that leads to no file (its reason
              says why: "No such file or directory" for a dangling link,
              "Is a directory", "Not a regular file"))";

constexpr char16_t stopHelp[] = uR"(SIGINT (Ctrl+C), SIGTERM and SIGHUP end a run early: no check starts after
it, the records of the drawings checked so far)";

constexpr char16_t interruptedStatusHelp[] = uR"(  128+N interrupted by signal N: 130 for SIGINT, 143 for SIGTERM, 129 for
      SIGHUP)";

constexpr char16_t escapingHelp[] = uR"(In text output, control characters are shown as \uXXXX and "\" as "\\", so
that two names never print alike, and the quoted names escape " and \ as JSON
does.)";

constexpr char16_t platformHelp[] = u"";

constexpr char16_t examplesHelp[] = uR"(Examples:
  blattwart-check /srv/zeichnungen
  blattwart-check -r -f csv /srv/zeichnungen > report.csv
  blattwart-check -r -f xlsx -o bericht.xlsx /srv/zeichnungen
  blattwart-check -r --excel /srv/zeichnungen > bericht.csv
  blattwart-check -rq --latest --error-on-empty /srv/zeichnungen ||
      echo "drawings need attention"
  find /srv/zeichnungen -name '*.drw*' -mtime -1 -print0 |
      blattwart-check --files-from - -0
)";
#endif

} // namespace

QString helpText()
{
    return usageLine() + QStringLiteral(R"(
Checks that each CAD drawing names, at character 725 of its first line, a model
with the drawing's own base name: the check that Blattwart's folder sweep runs,
for scripts, nightly jobs and release gates. Drawings are only read, never
written, and nothing is written next to them.

PATH is a folder or a single drawing; several PATHs are checked in the order
given. A folder stands for its drawings, listed as Blattwart's file list does:
the regular files (and links to them) whose names match *.drw* in any letter
case, hidden files left out, in natural order ignoring letter case, so that
part.drw.2 comes before part.drw.10. )") + QString::fromUtf16(linkHelp) + QStringLiteral(R"( A single file is checked whatever its
name; "--" ends the options, so that a PATH may begin with "-". A drawing
named more than once in a run (x and ./x, a folder and a drawing in it) is
checked once, where it comes first, and counted once.

)") + QString::fromUtf16(namesHelp) + QStringLiteral(R"(

The base name is taken from the drawing's full path: the file name without
folder and without any extension, upper-cased (Part.drw.3 gives PART). The
model name found is read from character 725 of the first line (the bytes up to
the first CR, in Windows-1252), one character longer than the base name,
upper-cased, cut at a NUL and without LF, CR, blanks and ! < = > ? @. The
drawing matches when that is the base name: PART and a blank matches, PART1
does not.

Options:
  -r, --recursive       also check every subfolder, however deep, depth-first:
                        a folder's drawings first, then its subfolders in
                        natural order; links to folders found inside are not
                        followed
      --files-from FILE
                        also check the PATHs named in FILE, one a line, after
                        the PATHs given ("-": standard input); empty lines are
                        passed over, a CR before the line end is no part of a
                        name, a UTF-8 byte-order mark is dropped and a list in
                        UTF-16 with its mark is read as well. A line that
                        names nothing, or is longer than the longest path the
                        system takes, is an error that gives its line number;
                        a list that cannot be read is an error too
)") + QString::fromUtf16(nullHelp) + QStringLiteral(R"(
      --latest          of the drawings of a folder that share a name before
                        their version number, check only the last in the file
                        list's order, the highest version (part.drw.1 ...
                        part.drw.10: part.drw.10)
      --error-on-empty  a run that checked no drawing at all exits with 2 and
                        says "no drawings found"
  -f, --format FORMAT   text (the default), jsonl, csv or xlsx
  -o, --output FILE     write the output into FILE instead of standard output
                        ("-": standard output); FILE takes its new contents
                        only when the run has written them whole, and a name
                        like a drawing's (*.drw*) is refused
      --excel           csv as a spreadsheet (Excel, LibreOffice) opens it with
                        a double-click: the list separator of the user's
                        locale (";" where the decimal separator is a comma, as
                        in German, "," otherwise), UTF-8 with a byte-order
                        mark, every field quoted, and a field that would read
                        as a formula (one that starts with =, +, -, @, a tab
                        or a CR) with a ' in front, so that it shows as text;
                        implies -f csv. A csv cannot say "this is text": a
                        spreadsheet may still take a name for a number or a
                        date (0815 for 815, 1-2 for a date, wahr for TRUE),
                        and the ' shows in the cell. For a report that keeps
                        every name as it is, use -f xlsx
      --separator C     csv: separate the fields with the character C
  -q, --quiet           text format: leave out the summary line
  -j, --jobs N          check N drawings at a time, 1 to 1024 (default: 128);
                        the output is the same, byte for byte, for every N.
                        A check waits on the file system far more than it
                        computes: on a file server every open and read is a
                        round trip, and 128 checks in flight overlap them, as
                        many as a server answers side by side; on a local disk
                        the waiting threads cost next to nothing
      --no-progress     show no progress on standard error
  -h, --help            show this help and exit
  -V, --version         show the version and exit

Output, on standard output, in checking order:
  text   one line for each drawing that does not match:
             PATH: VERDICT, found "MODEL", expected "BASENAME"
         with the reason after the verdict of an unreadable or skipped one,
             PATH: unreadable (Permission denied), found "", expected "TEIL"
         and at the end a summary line such as
             12 files checked, 3 mismatches, 1 unreadable
  jsonl  one JSON object per drawing and line, UTF-8, with exactly the keys
         "path" (the path as it reads), "pathBytes" (the path's own bytes in
         base64), "verdict", "baseName" (the name expected), "candidate" (the
         model name found) and "reason" (why a drawing is unreadable or
         skipped, or a PATH an error; empty otherwise)
  csv    RFC 4180 (CRLF line ends), always UTF-8, the header
         path,verdict,baseName,candidate,reason,pathBytes and one row per
         drawing; a field is quoted when it holds the separator, a quote, a
         CR or an LF. "path" is the path as it reads, "pathBytes" its own
         bytes in base64 when they are no UTF-8 (empty otherwise)
  xlsx   an Excel workbook (give -o FILE.xlsx, or redirect standard output; a
         terminal is refused): the sheet "Drawings" with the columns of csv,
         every value a text cell, so that 0815, 1-2 or =SUM(1;2) stay as they
         are and nothing is ever computed; the header row frozen, with a
         filter; the rows of a mismatch, an unreadable or skipped drawing and
         an error filled in a colour of their own. Past 1,048,575 records
         they go on in "Drawings 2" and so on. The sheet "Summary" gives the
         count of each verdict, the PATHs given, the time of the run and the
         program's version
A PATH that does not exist and a folder that cannot be read are a record of
their own in jsonl, csv and xlsx, with the verdict "error" and the reason, and
go to standard error as well, and so is a line of a --files-from list that
names nothing, with the list and the line number. Paths are absolute, with
the platform's separators. In text the path is given as its own bytes, the
rest in UTF-8.
)") + QString::fromUtf16(escapingHelp) + QStringLiteral(R"(
Reasons are the system's texts in English.

Verdicts:
  match       the model name at character 725 is the base name
  mismatch    it is another name
)") + QString::fromUtf16(verdictsHelp) + QStringLiteral(R"(
  error       (jsonl, csv, xlsx) a PATH that does not exist or a folder that
              cannot be read

Progress (drawings done of drawings found) goes to standard error, a few times
a second, and only when standard error is a terminal. Errors go to standard
error with the path and the reason; the other PATHs are still checked. When a
write to standard output fails (a closed pipe, a full disk), the run stops at
once with one message and exit status 2. A drawing that cannot be opened
because the system is out of file handles or memory waits until another check
frees one, so that the output is the same under any limit; only when no
drawing at all could be opened for three seconds does the run stop there, with
status 2. Threads that the system refuses to start are done without, with one
warning.

)") + QString::fromUtf16(stopHelp) + QStringLiteral(R"(
are written whole and in order (text: with the summary of those), standard
error says "interrupted after N drawings", and the exit status is 128 plus the
signal's number. A second one ends the program at once.

Exit status:
  0   every drawing checked matches
  1   at least one mismatch
  2   at least one drawing unreadable or skipped, a PATH that does not exist, a
      folder that cannot be read, output that could not be written, a
      shortage of file handles or memory that lasted, or (with
      --error-on-empty) no drawing found at all (2 wins over 1)
  64  a usage error
)") + QString::fromUtf16(interruptedStatusHelp) + QStringLiteral(R"(

)") + QString::fromUtf16(platformHelp) + QString::fromUtf16(examplesHelp);
}

} // namespace blattwart::cli
