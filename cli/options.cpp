// SPDX-License-Identifier: MIT
#include "options.h"

#include "helptext.h"
#include "separatorcharacter.h"
#include "windowsarguments.h"

#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/orderedresults.h>

#include <QFileInfo>

#include <optional>

namespace blattwart::cli {

namespace {

// Holds the option table and turns the command line into an Options value or one error text. The
// parser looks an option up by its short or long name, fetches a value if the row asks for one,
// and lets apply check it and set the field. Rules that span several options wait until all
// arguments are read, because options may come in any order; the wildcards of the PATHs are
// expanded last. A new option needs a row here, an OptionId and a case in apply.
constexpr OptionSpec knownOptions[] = {
    {OptionId::Recursive, 'r', "recursive", OptionValue::None, nullptr, "also check every subfolder",
     u"also check every subfolder, however deep, depth-first: a folder's drawings first, then its subfolders in "
     u"natural order; links to folders found inside are not followed"},
    {OptionId::FilesFrom, 0, "files-from", OptionValue::File, "FILE", "also check the PATHs named in a list",
     u"also check the PATHs named in FILE, one a line, after the PATHs given (\"-\": standard input); empty lines "
     u"are passed over, a CR before the line end is no part of a name, a UTF-8 byte-order mark is dropped and a "
     u"list in UTF-16 with its mark is read as well. A line that names nothing, or is longer than the longest path "
     u"the system takes, is an error that gives its line number; a list that cannot be read is an error too"},
    {OptionId::Null, '0', "null", OptionValue::None, nullptr, "the names in the list end with a NUL",
     helptext::nullOption},
    {OptionId::Latest, 0, "latest", OptionValue::None, nullptr, "only the highest version of each drawing",
     u"of the drawings of a folder that share a name before their version number, check only the last in the file "
     u"list's order, the highest version (part.drw.1 ... part.drw.10: part.drw.10)"},
    {OptionId::ErrorOnEmpty, 0, "error-on-empty", OptionValue::None, nullptr, "a run that found no drawing fails",
     u"a run that checked no drawing at all exits with 2 and says \"no drawings found\""},
    {OptionId::Format, 'f', "format", OptionValue::Format, "FORMAT", "the output format",
     u"text (the default), jsonl, csv or xlsx"},
    {OptionId::Output, 'o', "output", OptionValue::File, "FILE", "write the output into a file",
     u"write the output into FILE instead of standard output (\"-\": standard output); FILE takes its new contents "
     u"only when the run has written them whole, and a name like a drawing's (*.drw*) is refused"},
    {OptionId::Excel, 0, "excel", OptionValue::None, nullptr, "csv as a spreadsheet opens it",
     u"csv as a spreadsheet (Excel, LibreOffice) opens it with a double-click: the list separator of the user's "
     u"locale (\";\" where the decimal separator is a comma, as in German, \",\" otherwise), UTF-8 with a "
     u"byte-order mark, every field quoted, and a field that would read as a formula (one that starts with =, +, "
     u"-, @, a tab or a CR) with a ' in front, so that it shows as text; implies -f csv. A csv cannot say \"this "
     u"is text\": a spreadsheet may still take a name for a number or a date (0815 for 815, 1-2 for a date, wahr "
     u"for TRUE), and the ' shows in the cell. For a report that keeps every name as it is, use -f xlsx"},
    {OptionId::Separator, 0, "separator", OptionValue::Other, "C", "the csv field separator",
     u"csv: separate the fields with the character C"},
    {OptionId::Quiet, 'q', "quiet", OptionValue::None, nullptr, "no summary line",
     u"text format: leave out the summary line"},
    {OptionId::Jobs, 'j', "jobs", OptionValue::Other, "N", "drawings checked at a time",
     u"check N drawings at a time, 1 to 1024 (default: 128); the output is the same, byte for byte, for every N. "
     u"A check waits on the file system far more than it computes: on a file server every open and read is a "
     u"round trip, and 128 checks in flight overlap them, as many as a server answers side by side; on a local "
     u"disk the waiting threads cost next to nothing"},
    {OptionId::NoProgress, 0, "no-progress", OptionValue::None, nullptr, "no progress on standard error",
     u"show no progress on standard error"},
    {OptionId::Help, 'h', "help", OptionValue::None, nullptr, "show the help", u"show this help and exit"},
    {OptionId::Version, 'V', "version", OptionValue::None, nullptr, "show the version",
     u"show the version and exit"},
};

// Rows without a short form hold 0 and are passed over; otherwise a NUL character would match the
// first of them. A null result means an unknown option.
const OptionSpec *optionByShortName(QChar name)
{
    for (const OptionSpec &known : knownOptions)
        if (known.shortName != 0 && name == QLatin1Char(known.shortName))
            return &known;
    return nullptr;
}

// Compares the whole name, case included, so an abbreviation such as --rec is an unknown option.
const OptionSpec *optionByLongName(const QString &name)
{
    for (const OptionSpec &known : knownOptions)
        if (name == QLatin1String(known.longName))
            return &known;
    return nullptr;
}

// Knows xlsx in every build. apply refuses it afterwards where the build cannot write it, so that
// the user reads why instead of "unknown format". The names must agree with those in formatName
// and formatNames.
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

// An argument for a message: a byte that is no character as \xNN.
QString shownArgument(const QString &value)
{
    QString shown;
    for (const QChar c : value) {
        // The byte's value is what lies above 0xDC00: 0xDCE4 is shown as \xe4. The range starts at
        // 0x80, so there are always two digits.
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            shown += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// Applies one option; returns what is wrong with its value, or an empty text.
QString apply(Options &options, const OptionSpec &option, const QString &shown, const QString &value)
{
    // Each case overwrites its field, so the last of several equal options counts: -j4 -j8 gives
    // 8. The messages name the option through shown, the form it was typed in.
    switch (option.id) {
    case OptionId::Recursive: options.recursive = true; break;
    case OptionId::Null: options.nullSeparated = true; break;
    case OptionId::Latest: options.latest = true; break;
    case OptionId::ErrorOnEmpty: options.errorOnEmpty = true; break;
    case OptionId::FilesFrom:
        // "--files-from=" arrives here with an empty value. It must not be stored, because an
        // empty filesFrom means that no list was given; the same holds for outputFile below.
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
        // A quote or a line end would clash with the marks csv itself uses around fields and
        // between rows. A space is accepted here, though listSeparatorFor passes it over when it
        // comes from the locale.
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
        // Text is also the default, so format alone could not tell "-f text" from no -f at all.
        // The check of --excel and --separator depends on the difference.
        options.formatGiven = true;
        break;
    }
    case OptionId::Jobs: {
        bool ok = false;
        // toInt clears ok for text that is no number and for one too large for an int. 0 is
        // refused as well, since Options keeps it for "not given", which effectiveJobs replaces by
        // the default.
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
    // Stops at the first error, so the message is about the first mistake of the line. An option
    // that takes its value from the next argument moves i on itself.
    for (qsizetype i = 0; i < arguments.size() && error.isEmpty(); ++i) {
        const QString &argument = arguments.at(i);
        // Must come before the PATH test, which would take "/?" for a PATH as it has no dash.
        // Reading goes on afterwards, so a later mistake is still reported.
        if (!optionsEnded && isWindowsHelpRequest(argument)) {
            options.help = true;
            continue;
        }
        // An empty argument is a PATH too, and after "--" so is one like "-r".
        if (optionsEnded || argument.size() < 2 || !argument.startsWith(QLatin1Char('-'))) {
            options.paths.append(windowsPath(argument)); // a lone "-" is a PATH too
            continue;
        }
        // Must come before the test for long options, which would read "--" as an option with an
        // empty name.
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            // Only the first "=" splits, so a value may contain more of them: --output=a=b gives
            // "a=b". In --format=csv the "=" is at 8, and mid(2, 6) is "format"; without one, the
            // length -1 takes all the rest.
            const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
            const QString shown = QLatin1String("--") + name;
            const OptionSpec *option = optionByLongName(name);
            // An "=" counts as a value even with nothing behind it: --quiet= is refused, and
            // --output= hands apply an empty text. Without an "=" the next argument is the value
            // whatever it looks like, so "--output -q" names a file "-q".
            if (!option)
                error = QStringLiteral("unknown option '%1'").arg(shown);
            else if (option->value == OptionValue::None && equals >= 0)
                error = QStringLiteral("%1 takes no value").arg(shown);
            else if (option->value == OptionValue::None)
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
            // Names the one letter and not the bundle: -rx complains of '-x'.
            const QString shown = QLatin1String("-") + argument.at(k);
            const OptionSpec *option = optionByShortName(argument.at(k));
            if (!option) {
                error = QStringLiteral("unknown option '%1'").arg(shown);
            } else if (option->value == OptionValue::None) {
                error = apply(options, *option, shown, {});
            } else {
                // What is left of the argument is the value, or else the next argument: -j8 and -j
                // 8 are the same, and -rfcsv is -r with -f csv. "=" has no meaning here, so -f=csv
                // asks for a format named "=csv".
                if (k + 1 < argument.size())
                    error = apply(options, *option, shown, argument.mid(k + 1));
                else if (i + 1 < arguments.size())
                    error = apply(options, *option, shown, arguments.at(++i));
                else
                    error = QStringLiteral("%1 needs a value").arg(shown);
                // The rest of the argument was the value, and its letters must not be read as
                // further options.
                break;
            }
        }
    }
    // A request for help or the version skips the checks below, so -h alone is not told that a
    // PATH is missing. The PATHs stay unexpanded on this way out.
    if (!error.isEmpty() || options.help || options.version)
        return parsed;
    // At most one branch applies, and the last is no error: it makes csv the format when --excel
    // or --separator came without -f, or with -f csv. Without formatGiven in the branch before it,
    // the default Text would be refused: "--excel" alone passes, "--excel -f jsonl" does not.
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
    // Left until the command line has passed every check. Names read from a --files-from list do
    // not come through here.
    if (error.isEmpty())
        options.paths = expandWindowsWildcards(options.paths);
    return parsed;
}

// Has no default case, so that a compiler can warn when a new format lacks a name here. Text
// leaves the switch for the last return, which a function with a result needs anyway.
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

// Settled when the program is built, by BLATTWART_HAVE_XLSX. Both apply and formatNames ask here,
// so the formats offered and the formats accepted agree.
bool xlsxAvailable()
{
#ifdef BLATTWART_HAVE_XLSX
    return true;
#else
    return false;
#endif
}

// The span points into the constant table, which lasts as long as the program, so callers may keep
// it and the pointers in its rows.
std::span<const OptionSpec> optionTable() { return knownOptions; }

QStringList formatNames()
{
    QStringList names{QStringLiteral("text"), QStringLiteral("jsonl"), QStringLiteral("csv")};
    if (xlsxAvailable())
        names.append(QStringLiteral("xlsx"));
    return names;
}

// A number given was checked by apply and is used as it is. Only the default is bounded: one below
// 1 becomes 1, one above MaxJobs becomes MaxJobs.
int effectiveJobs(const Options &options)
{
    if (options.jobs > 0)
        return options.jobs;
    // Not the processors: a check waits on the file system far more than it computes.
    return qBound(1, OrderedResults::ioJobs(), MaxJobs);
}

} // namespace blattwart::cli
