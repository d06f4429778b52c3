// SPDX-License-Identifier: MIT
#include "pathprobe.h"

#include "filenames.h"
#include "handleshortage.h"
#include "systemerror.h"

#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace blattwart {

// Answers each question about a path with a single stat, opendir or realpath and keeps no state
// between calls, so the functions can be called in any order. Since stat follows links, a link to
// a folder counts as that folder. Failures come back as values: false, a reason text or an empty
// identity.
bool DirExists(const QString &Path)
{
    // A NUL would cut the path short in the system call and probe another folder.
    if (Path.isEmpty() || Path.contains(QChar(0)))
        return false;
    struct stat status {};
    return ::stat(nameToBytes(Path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

PathProbe probePath(const QString &path)
{
    struct stat status {};
    if (::stat(nameToBytes(path).constData(), &status) != 0)
        return {PathKind::Missing, false, systemErrorText(errno)};
    // A FIFO or device is reported as File with regularFile false.
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File, S_ISREG(status.st_mode), {}};
}

QString folderOpenError(const QString &folder)
{
    const QByteArray native = nameToBytes(folder);
    DIR *dir = nullptr;
    detail::openThroughShortage([&] {
        dir = ::opendir(native.constData());
        return dir != nullptr;
    });
    if (!dir)
        return systemErrorText(errno);
    ::closedir(dir);
    detail::handleClosed();
    return {};
}

ResolvedPath resolvePath(const QString &path)
{
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : currentFolder() + QLatin1Char('/') + path;
    const QStringList steps = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For /a/lnk/../b/./c lastUp is 2: realpath gets /a/lnk/.. and rest becomes b, c. Without a
    // ".." it is -1, so rest takes every step and nothing is looked up on disk. Steps behind the
    // last ".." need not exist, and links among them stay unresolved.
    const qsizetype lastUp = steps.lastIndexOf(QStringLiteral(".."));
    // Behind the last "..", "." and empty steps change nothing the kernel would find.
    QStringList rest = steps.mid(lastUp + 1);
    rest.removeAll(QStringLiteral("."));
    QString front = QStringLiteral("/");
    if (lastUp >= 0) {
        // The folders up to the last "..", as the kernel resolves them, links and all.
        const QByteArray upTo = '/' + nameToBytes(steps.mid(0, lastUp + 1).join(QLatin1Char('/')));
        char resolved[PATH_MAX];
        if (!::realpath(upTo.constData(), resolved))
            return {QLatin1Char('/') + steps.join(QLatin1Char('/')), systemErrorText(errno)};
        front = nameFromBytes(resolved);
    }
    if (rest.isEmpty())
        return {front, {}};
    // A root front already ends in the separator; adding another would give //b.
    return {(front == QLatin1String("/") ? front : front + QLatin1Char('/')) + rest.join(QLatin1Char('/')), {}};
}

QByteArray folderIdentity(const QString &folder)
{
    struct stat status {};
    if (::stat(nameToBytes(folder).constData(), &status) != 0)
        return {};
    QByteArray identity;
    // Inode numbers repeat across file systems, so the device has to be part of the identity.
    identity.append(reinterpret_cast<const char *>(&status.st_dev), sizeof status.st_dev);
    identity.append(reinterpret_cast<const char *>(&status.st_ino), sizeof status.st_ino);
    return identity;
}

} // namespace blattwart
