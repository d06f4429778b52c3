// SPDX-License-Identifier: MIT
// blattwart-check's help: the prose and examples written here, the option block made from the
// option table.
#include "helptext.h"
#include "options.h"

namespace blattwart::cli {

// Both lines end in a line feed; helpText() starts with them and brings the blank line after them
// itself.
QString usageLine()
{
    return QStringLiteral("Usage: blattwart-check [options] PATH...\n"
                          "       blattwart-check [options] --files-from FILE [PATH...]\n");
}

// BLATTWART_VERSION has to be a macro that gives a string literal: neighbouring literals are
// joined at compile time, and a variable would not compile here.
QString versionText() { return QStringLiteral("blattwart-check " BLATTWART_VERSION "\n"); }

namespace {

// The lines of text, at most width characters each where no word is longer, broken at blanks.
QStringList wrapped(const QString &text, qsizetype width)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the blank that would join the word to the line. At a width of 54, a line of 48
        // characters still takes a word of 5 (48 + 1 + 5 = 54), while a word of 6 starts the next
        // line. An empty line takes any word, so one longer than width stands uncut, with no empty
        // line before it.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += word;
    }
    // The last line is still open when the words run out. Text without words leaves the list
    // empty, and join() in optionsHelp() then gives an empty string.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

} // namespace

QString optionsHelp()
{
    // "  -j, --jobs N", or "      --latest" for a long form alone; the help from this column on,
    // in lines of at most 78 characters, on the next line where the names reach it.
    constexpr qsizetype helpColumn = 24;
    constexpr qsizetype lineWidth = 78;
    const QString indent(helpColumn, u' ');
    // Joins the lines of one help text, so that each line after the first starts at the help
    // column too.
    const QString nextLine = QLatin1Char('\n') + indent;
    QString block = QStringLiteral("Options:\n");
    for (const OptionSpec &option : optionTable()) {
        // Both forms put 8 characters in front of the long name, so that the long names stand in
        // one column with or without a short one.
        QString names = option.shortName != 0 ? QStringLiteral("  -%1, --").arg(QLatin1Char(option.shortName))
                                              : QStringLiteral("      --");
        names += QLatin1String(option.longName);
        if (option.valueName)
            names += QLatin1Char(' ') + QLatin1String(option.valueName);
        // The 2 keeps at least two blanks between names and help. "  -j, --jobs N" has 14
        // characters and is filled up with 10 blanks to 24; names of 22 still fit, and names of 23
        // push the help to the next line.
        if (names.size() + 2 <= helpColumn)
            block += names.leftJustified(helpColumn);
        else
            block += names + nextLine;
        // The help gets the 54 characters right of the column (78 - 24), so that indent and text
        // stay within 78 unless a single word is longer. fromUtf16() without a length reads up to
        // the NUL, so help has to end in one.
        block += wrapped(QString::fromUtf16(option.help), lineWidth - helpColumn).join(nextLine);
        block += QLatin1Char('\n');
    }
    return block;
}


// Joins the common text and the platform's paragraphs as they stand, so each seam depends on how
// one piece ends and the next begins. links continues the line after "part.drw.10. ", stop is the
// first half of a sentence that goes on with "are written whole", and platform, where it holds
// text, brings its own blank line because examples follows directly. A change to a paragraph has
// to keep its ends, on both platforms.
QString helpText()
{
    // In these raw literals a closing parenthesis followed directly by a double quote ends the
    // text, so the wording must not hold that pair. Line breaks and indents go out as written
    // here; only the option block is wrapped by code.
    return usageLine() + QStringLiteral(R"(
Checks that each CAD drawing names, at character 725 of its first line, a model
with the drawing's own base name: the check that Blattwart's folder sweep runs,
for scripts, nightly jobs and release gates. Drawings are only read, never
written, and nothing is written next to them.

PATH is a folder or a single drawing; several PATHs are checked in the order
given. A folder stands for its drawings, listed as Blattwart's file list does:
the regular files (and links to them) whose names match *.drw* in any letter
case, hidden files left out, in natural order ignoring letter case, so that
part.drw.2 comes before part.drw.10. )") + QString::fromUtf16(helptext::links) + QStringLiteral(R"( A single file is checked whatever its
name; "--" ends the options, so that a PATH may begin with "-". A drawing
named more than once in a run (x and ./x, a folder and a drawing in it) is
checked once, where it comes first, and counted once.

)") + QString::fromUtf16(helptext::names) + QStringLiteral(R"(

The base name is taken from the drawing's full path: the file name without
folder and without any extension, upper-cased (Part.drw.3 gives PART). The
model name found is read from character 725 of the first line (the bytes up to
the first CR, in Windows-1252), one character longer than the base name,
upper-cased, cut at a NUL and without LF, CR, blanks and ! < = > ? @. The
drawing matches when that is the base name: PART and a blank matches, PART1
does not.

)") + optionsHelp() + QStringLiteral(R"(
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
)") + QString::fromUtf16(helptext::escaping) + QStringLiteral(R"(
Reasons are the system's texts in English.

Verdicts:
  match       the model name at character 725 is the base name
  mismatch    it is another name
)") + QString::fromUtf16(helptext::verdicts) + QStringLiteral(R"(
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

)") + QString::fromUtf16(helptext::stop) + QStringLiteral(R"(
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
)") + QString::fromUtf16(helptext::interruptedStatus) + QStringLiteral(R"(

)") + QString::fromUtf16(helptext::platform) + QString::fromUtf16(helptext::examples);
}

} // namespace blattwart::cli
