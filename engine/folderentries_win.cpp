// SPDX-License-Identifier: MIT
#include "folderentries.h"
#include "folderlisting.h"
#include "win32path.h"

#include <windows.h>

namespace blattwart::detail {

bool readFolderEntries(const QString &folder, bool followLinks, EntrySink &sink)
{
    if (folder.isEmpty() || folder.contains(QChar(0)))
        return true;
    QString pattern = win32Path(folder);
    if (!pattern.endsWith(QLatin1Char('\\')))
        pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');

    // No "insert a disk" dialog for a drive without a medium: the listing is just empty.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    const DWORD openError = find == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    SetThreadErrorMode(oldMode, nullptr);
    if (find == INVALID_HANDLE_VALUE) {
        // A folder that is not there (or an empty drive root) has nothing to read; anything
        // else (access denied, no medium, a network error) is a folder that cannot be read.
        return openError == ERROR_FILE_NOT_FOUND || openError == ERROR_PATH_NOT_FOUND
            || openError == ERROR_DIRECTORY || openError == ERROR_INVALID_NAME;
    }
    do {
        const DWORD attributes = entry.dwFileAttributes;
        // What the file manager does not show: the hidden and the system attribute (Qt's
        // QDir::System means something else and would let system files through).
        if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
            continue;
        const QString name = QString::fromWCharArray(entry.cFileName);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
            && (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK || entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
        if (!isFolder && matchesDrawingPattern(name))
            sink.drawing(name);
        else if (isFolder && (followLinks || !isLink))
            sink.subfolder(name);
    } while (FindNextFileW(find, &entry));
    // A listing cut short by a read error is a folder that could not be read in full.
    const bool readable = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(find);
    return readable;
}

} // namespace blattwart::detail
