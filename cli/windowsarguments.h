// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace blattwart::cli {

// The command line as Windows programs read theirs. On POSIX the shell has done all of this
// (it expands patterns, and its quotes hold a backslash as it is), and each function leaves
// the arguments as they are; the text rules below are the same on every platform, so that
// they are tested everywhere.

// Windows' quoting rules take "\"" for a quote: "C:\Zeichnungen\" arrives as C:\Zeichnungen"
// and "C:\" as C:". No Windows name holds a quote, so a quote at the end of an argument
// longer than one character (blanks after it too) is the backslash the user typed: it becomes
// that backslash again (C:\ is the root, where C: alone would be drive C's current folder).
QString withStrayQuoteMended(const QString &argument);
// A PATH argument so mended on Windows; unchanged on POSIX. (An option's value is taken as it
// is: --separator=\" gives a quote.)
QString windowsPath(const QString &argument);

// "/?", the Windows way of asking for the help (on POSIX a path like any other).
bool isWindowsHelpRequest(const QString &argument);

// Whether a PATH holds "*" or "?" outside the \\?\ and \\.\ prefixes of Windows' long and
// device paths.
bool holdsWildcard(const QString &path);

// On Windows each PATH with a pattern in its last step ("C:\Zeichnungen\*.drw*", "teil?.drw")
// gives the files and folders that match it, as the system matches them (in any letter case),
// without hidden and system files, in natural order, written with the folder as it was typed.
// A pattern that matches nothing stays as it is: the run reports it (isUnmatchedPattern).
QStringList expandWindowsWildcards(const QStringList &paths);

// A PATH that is a pattern left over from expandWindowsWildcards: it matched nothing. Always
// false on POSIX, where "*" and "?" are characters of names.
bool isUnmatchedPattern(const QString &path);

// The reason given for such a PATH.
inline QString noMatchText() { return QStringLiteral("No file or folder matches this pattern"); }

} // namespace blattwart::cli
