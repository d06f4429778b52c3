#include "folderentries.h"
#include "folderlisting.h"

#include <QDir>
#include <QDirIterator>

#include <windows.h>

namespace blattwart::detail {

namespace {

// Whether the system lets the folder be listed; a folder that is not there counts as read.
bool folderCanBeListed(const QString &folder)
{
    QString pattern = QDir::toNativeSeparators(folder);
    if (!pattern.endsWith(QLatin1Char('\\')))
        pattern += QLatin1Char('\\');
    pattern += QLatin1Char('*');
    WIN32_FIND_DATAW data;
    const HANDLE find = ::FindFirstFileExW(reinterpret_cast<const wchar_t *>(pattern.utf16()),
                                           FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find != INVALID_HANDLE_VALUE) {
        ::FindClose(find);
        return true;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
        || error == ERROR_DIRECTORY || error == ERROR_INVALID_NAME;
}

} // namespace

QStringList readFolderEntries(const QString &folder, EntryKind kind, bool followLinks, bool *readable)
{
    if (readable)
        *readable = folderCanBeListed(folder);
    // Without QDir::Hidden and QDir::System the iterator leaves out hidden and system entries.
    QDir::Filters filters = QDir::NoDotAndDotDot;
    filters |= kind == EntryKind::Drawing ? QDir::Files : QDir::Dirs;
    if (kind == EntryKind::Subfolder && !followLinks)
        filters |= QDir::NoSymLinks;

    QStringList names;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (kind == EntryKind::Subfolder || matchesDrawingPattern(name))
            names.append(name);
    }
    return names;
}

} // namespace blattwart::detail
