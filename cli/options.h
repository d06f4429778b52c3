// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace blattwart::cli {

enum class OutputFormat { Text, Jsonl, Csv, Xlsx };

// The formats' names as -f takes them.
QString formatName(OutputFormat format);

// Whether this build writes xlsx workbooks (it needs libxlsxwriter).
bool xlsxAvailable();

// The most drawings checked at a time; more threads than this buy nothing.
inline constexpr int MaxJobs = 1024;

struct Options {
    QStringList paths;
    QString filesFrom;           // a file of further PATHs, "-" for standard input; empty: none
    bool nullSeparated = false;  // the names in filesFrom end with a NUL, not a line end
    bool recursive = false;
    bool latest = false;         // of each drawing in a folder, only its highest version
    bool errorOnEmpty = false;   // a run that checked no drawing is trouble
    QString outputFile;          // -o: where the output goes; empty or "-": standard output
    OutputFormat format = OutputFormat::Text;
    bool formatGiven = false; // -f was given: --excel and --separator then need it to be csv
    bool excel = false;    // csv as a spreadsheet opens it with a double-click
    QChar separator;       // csv: the field separator given; null: the format's own
    bool quiet = false;    // text format: no summary line
    int jobs = 0;          // 0: the default, checks in flight for a file server (effectiveJobs)
    bool progress = true;  // shown only when standard error is a terminal
    bool help = false;
    bool version = false;
};

// What an option takes: nothing, or a value (as a shell offers it when completing a command line).
enum class OptionValue { None, File, Format, Other };

enum class OptionId {
    Recursive, FilesFrom, Null, Latest, ErrorOnEmpty, Format, Output, Excel, Separator, Quiet, Jobs, NoProgress, Help,
    Version
};

// One option, written once: the parser reads it by these names, --help's option block and the
// shell completions are made from it, and a test finds each one in the man page and the README.
struct OptionSpec {
    OptionId id;
    char shortName;        // 0: long form only
    const char *longName;
    OptionValue value;     // None: the option takes no value
    const char *valueName; // the value as --help names it (FILE, N); nullptr when it takes none
    const char *summary;   // a few words, for the shell completions
    const char16_t *help;  // what --help says of it, one paragraph that --help wraps
};

// The options, in the order --help lists them.
std::span<const OptionSpec> optionTable();

// The formats this build writes (-f), as the shells offer them.
QStringList formatNames();

// The outcome of reading the command line: the options, or what is wrong with it.
struct ParsedArguments {
    Options options;
    QString error; // empty when the command line is usable
};

// Reads the arguments that follow the program name. Options and PATHs may come in any order;
// "--" ends the options. Short options may be bundled (-rq, -fjsonl, -j8), long ones take
// their value after "=" or as the next argument. On Windows the command line is also read as
// Windows programs read theirs (see windowsarguments.h): "/?" asks for the help, a stray quote
// at the end of an argument goes, and PATHs with "*" or "?" are expanded.
ParsedArguments parseArguments(const QStringList &arguments);

// The jobs to use: the number given, or by default as many checks in flight as hide the round
// trips of a file server (128; the pool starts one thread per processor and adds threads only
// while every one waits).
int effectiveJobs(const Options &options);

QString usageLine();
// The options as --help lists them: each option's names and value, and its help wrapped
// beside them.
QString optionsHelp();
QString helpText();
QString versionText();

} // namespace blattwart::cli
