#include "direxists.h"

#include <engine/filenames.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace blattwart {

bool DirExists(const QString &Path)
{
    // A NUL would cut the path short in the system call and probe another folder.
    if (Path.isEmpty() || Path.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    // No "insert a disk" dialog for an empty drive: the query just fails.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(Path.utf16()));
    SetThreadErrorMode(oldMode, nullptr);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
    struct stat status {};
    return ::stat(nameToBytes(Path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
#endif
}

} // namespace blattwart
