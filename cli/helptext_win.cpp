// SPDX-License-Identifier: MIT
// The help's paragraphs on Windows.
#include "helptext.h"

namespace blattwart::cli::helptext {

const char16_t nullOption[] = u"the names in the --files-from FILE end with a NUL character instead of a line "
                              u"end; only with --files-from";

// Starts in the middle of a line of helpText() and ends without a line feed, since the sentence on
// single files follows on the same line.
const char16_t links[] = uR"(A symbolic link or junction of such a name
that leads to no file is listed as well and reported as skipped, with the
reason; it is never opened.)";

const char16_t names[] = uR"(A name is taken as Windows gives it; for its
base name the drawing's name is read as it is. A ".." in a PATH is resolved as
Windows resolves it.)";

// The names are padded so that the meanings line up with those of match and mismatch in
// helpText(). The first of the two closing parentheses at the end is text.
const char16_t verdicts[] = uR"(  unreadable  the file is there but cannot be opened or read (another program
              holds it locked, access is denied), or is no file (a folder, a
              device); it is never waited on
  skipped     the file was listed but is not there: it vanished before its
              turn came, or it is a link that leads to no file (its reason
              says why))";

// Only the start of a sentence, so it ends without a full stop: helpText() goes on with "are
// written whole and in order".
const char16_t stop[] = uR"(Ctrl+C and Ctrl+Break end a run early: no check starts after it, the records
of the drawings checked so far)";

// 130 is 128 + 2 (SIGINT) and 149 is 128 + 21 (SIGBREAK).
const char16_t interruptedStatus[] = uR"(  128+N interrupted: 130 by Ctrl+C, 149 by Ctrl+Break)";

const char16_t escaping[] = uR"(In text output, control characters are shown as \uXXXX; "\" is the folder
separator and stays as it is, except in front of what would read as such an
escape ("\u" and four hex digits), where it is doubled, so that two names never
print alike. The quoted names escape " and \ as JSON does.)";

// The blank line at the end belongs to the text: helpText() appends the examples with nothing in
// between, and they would otherwise stick to this section.
const char16_t platform[] = uR"(On Windows:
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

// The last piece of the help, so its final line feed ends the whole text. Being raw, it holds each
// backslash of a path once.
const char16_t examples[] = uR"(Examples:
  blattwart-check C:\Zeichnungen
  blattwart-check C:\Zeichnungen\*.drw*
  blattwart-check -r -f xlsx -o bericht.xlsx C:\Zeichnungen
  blattwart-check -r -f csv --excel C:\Zeichnungen > bericht.csv
  blattwart-check -rq --latest --error-on-empty C:\Zeichnungen ||
      echo drawings need attention
  dir /b /s C:\Zeichnungen\*.drw* > liste.txt
  blattwart-check --files-from liste.txt
)";

} // namespace blattwart::cli::helptext
