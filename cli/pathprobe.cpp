/*
 * Sorts a path into folder, file or missing, says in words why a folder cannot be listed, and
 * makes paths absolute, through Qt on Windows and, for the first two, stat and opendir elsewhere.
 */
#include "pathprobe.h"

#include <engine/filenames.h>

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#else
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace blattwart::cli {

#ifdef Q_OS_WIN

PathProbe probePath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {PathKind::Missing, QStringLiteral("No such file or directory")};
    return {info.isDir() ? PathKind::Folder : PathKind::File, {}};
}

QString folderOpenError(const QString &folder)
{
    return QDir(folder).isReadable() ? QString() : QStringLiteral("Permission denied");
}

#else

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

PathProbe probePath(const QString &path)
{
    struct stat status {};
    // Any failure of stat counts as Missing, a denied folder on the way too; the reason tells them
    // apart.
    if (::stat(nameToBytes(path).constData(), &status) != 0)
        return {PathKind::Missing, errnoText(errno)};
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File, {}};
}

QString folderOpenError(const QString &folder)
{
    DIR *dir = ::opendir(nameToBytes(folder).constData());
    if (!dir)
        return errnoText(errno);
    ::closedir(dir);
    return {};
}

#endif

QString absoluteCleanPath(const QString &path)
{
    // cleanPath works on forward slashes and on the text alone: in /home/a, "../b/./c" gives
    // /home/b/c, whether or not it exists.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path))));
}

} // namespace blattwart::cli
