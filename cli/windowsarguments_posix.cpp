// SPDX-License-Identifier: MIT
// On POSIX the shell has read the command line: it expands patterns, and its quotes hold a
// backslash as it is. The arguments stay as they are.
#include "windowsarguments.h"

namespace blattwart::cli {

QString windowsPath(const QString &argument)
{
    return argument;
}

bool isWindowsHelpRequest(const QString &)
{
    return false;
}

QStringList expandWindowsWildcards(const QStringList &paths)
{
    return paths;
}

bool isUnmatchedPattern(const QString &)
{
    return false;
}

} // namespace blattwart::cli
