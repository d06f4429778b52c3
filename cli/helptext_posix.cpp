// SPDX-License-Identifier: MIT
// The help's paragraphs on POSIX.
#include "helptext.h"

namespace blattwart::cli::helptext {

// One run of words without line breaks, unlike the paragraphs below, which are printed with the
// breaks they have here.
const char16_t nullOption[] = u"the names in the --files-from FILE end with a NUL, as find -print0 writes them "
                              u"(a name may then end in CR); only with --files-from";

// Goes on in the middle of a line of helpText(), hence the short first line, and ends without a
// line feed because the next sentence follows on the same line.
const char16_t links[] = uR"(A link of such a name that leads to no
file (dangling, as into an archive that is not mounted, in a loop, or to a
folder, a FIFO or a device) is listed as well and reported as skipped, with
the reason; it is never opened.)";

const char16_t names[] = uR"(A name is taken as the bytes it is: a drawing or folder whose name is no valid
UTF-8 (a Latin-1 name from an old archive, say) is opened by exactly those
bytes, and for its base name and in the output those bytes read as
Windows-1252, the drawings' own code page. A ".." in a PATH is resolved as the
system resolves it, after the links in front of it.)";

// The meanings start after 14 characters, in line with those of match and mismatch in helpText().
// Of the two closing parentheses at the end, the first belongs to the text.
const char16_t verdicts[] = uR"(  unreadable  the file is there but cannot be opened or read, or is no regular
              file (a folder, a FIFO, a device), or it lies in a folder that can
              be listed but not entered; it is never waited on
  skipped     the file was listed but is not there: it vanished before its
              turn came, or it is a link that leads to no file (its reason
              says why: "No such file or directory" for a dangling link,
              "Is a directory", "Not a regular file"))";

const char16_t stop[] = uR"(SIGINT (Ctrl+C), SIGTERM and SIGHUP end a run early: no check starts after
it, the records of the drawings checked so far)";

// The sums are 128 + 2, 128 + 15 and 128 + 1.
const char16_t interruptedStatus[] = uR"(  128+N interrupted by signal N: 130 for SIGINT, 143 for SIGTERM, 129 for
      SIGHUP)";

const char16_t escaping[] = uR"(In text output, control characters are shown as \uXXXX and "\" as "\\", so
that two names never print alike, and the quoted names escape " and \ as JSON
does.)";

// Empty but defined, since helpText() adds it on both platforms; the examples then follow right
// away.
const char16_t platform[] = u"";

const char16_t examples[] = uR"(Examples:
  blattwart-check /srv/zeichnungen
  blattwart-check -r -f csv /srv/zeichnungen > report.csv
  blattwart-check -r -f xlsx -o bericht.xlsx /srv/zeichnungen
  blattwart-check -r --excel /srv/zeichnungen > bericht.csv
  blattwart-check -rq --latest --error-on-empty /srv/zeichnungen ||
      echo "drawings need attention"
  find /srv/zeichnungen -name '*.drw*' -mtime -1 -print0 |
      blattwart-check --files-from - -0
)";

} // namespace blattwart::cli::helptext
