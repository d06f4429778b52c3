// SPDX-License-Identifier: MIT
#include "windowsarguments.h"

#ifdef Q_OS_WIN
#include <engine/naturalorder.h>

#include <QDir>

#include <windows.h>
#endif

namespace blattwart::cli {

namespace {

#ifdef Q_OS_WIN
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
#endif

} // namespace

QString withStrayQuoteMended(const QString &argument)
{
    // cmd leaves the blank in front of a redirection on the command line: "C:\dir\" > x.csv
    // gives C:\dir" and that blank, which no Windows name ends in either.
    qsizetype end = argument.size();
    while (end > 0 && argument.at(end - 1) == u' ')
        --end;
    if (end > 1 && argument.at(end - 1) == u'"')
        return argument.left(end - 1) + u'\\';
    return argument;
}

QString windowsPath(const QString &argument)
{
#ifdef Q_OS_WIN
    return withStrayQuoteMended(argument);
#else
    return argument;
#endif
}

bool isWindowsHelpRequest(const QString &argument)
{
#ifdef Q_OS_WIN
    return argument == QLatin1String("/?");
#else
    Q_UNUSED(argument);
    return false;
#endif
}

bool holdsWildcard(const QString &path)
{
    QStringView rest(path);
    for (const char16_t *prefix : {u"\\\\?\\", u"\\\\.\\", u"//?/", u"//./"}) {
        if (rest.startsWith(QStringView(prefix))) {
            rest = rest.mid(4);
            break;
        }
    }
    return rest.contains(u'*') || rest.contains(u'?');
}

QStringList expandWindowsWildcards(const QStringList &paths)
{
#ifdef Q_OS_WIN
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
#else
    return paths;
#endif
}

bool isUnmatchedPattern(const QString &path)
{
#ifdef Q_OS_WIN
    return holdsWildcard(path);
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace blattwart::cli
