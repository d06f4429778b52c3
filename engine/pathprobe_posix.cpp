#include "pathprobe.h"

#include "filenames.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace blattwart {

namespace {

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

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

} // namespace blattwart
