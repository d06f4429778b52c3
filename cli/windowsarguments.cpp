// SPDX-License-Identifier: MIT
// The text rules of the Windows command line, the same on every platform; what the system does
// with it is in windowsarguments_win.cpp (and its pass-through on POSIX, _posix.cpp).
#include "windowsarguments.h"

namespace blattwart::cli {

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

} // namespace blattwart::cli
