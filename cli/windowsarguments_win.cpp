// SPDX-License-Identifier: MIT
// The command line as Windows programs read theirs: the system matches the patterns.
#include "windowsarguments.h"

#include <engine/naturalorder.h>

#include <QDir>

#include <windows.h>

namespace blattwart::cli {

namespace {

// The files and folders matching the pattern in the last step of path, with the folder
// written as it was typed; none when nothing matches or the folder cannot be read.
QStringList matchesOf(const QString &pattern)
{
    qsizetype folderEnd = qMax(pattern.lastIndexOf(u'\\'), pattern.lastIndexOf(u'/')) + 1;
    if (folderEnd == 0 && pattern.size() >= 2 && pattern.at(1) == u':')
        folderEnd = 2; // "C:*.drw": in drive C's current folder
    const QString folder = pattern.left(folderEnd);
    const QString native = QDir::toNativeSeparators(pattern);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(reinterpret_cast<const wchar_t *>(native.utf16()), FindExInfoBasic,
                                           &found, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    QStringList names;
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        names.append(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    sortNaturally(names);
    for (QString &name : names)
        name.prepend(folder);
    return names;
}
} // namespace

QString windowsPath(const QString &argument)
{
    return withStrayQuoteMended(argument);
}

bool isWindowsHelpRequest(const QString &argument)
{
    return argument == QLatin1String("/?");
}

QStringList expandWindowsWildcards(const QStringList &paths)
{
    QStringList expanded;
    expanded.reserve(paths.size());
    for (const QString &path : paths) {
        const QStringList matches = holdsWildcard(path) ? matchesOf(path) : QStringList();
        if (matches.isEmpty())
            expanded.append(path);
        else
            expanded.append(matches);
    }
    return expanded;
}

bool isUnmatchedPattern(const QString &path)
{
    return holdsWildcard(path);
}

} // namespace blattwart::cli
