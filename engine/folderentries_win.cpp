// SPDX-License-Identifier: MIT
#include "folderentries.h"
#include "drawingcheck.h"
#include "naturalorder.h"
#include "pathprobe.h"
#include "systemerror.h"
#include "win32path.h"

#include <windows.h>

namespace blattwart {

namespace detail {

bool isAbsence(int error)
{
    return DWORD(error) == ERROR_FILE_NOT_FOUND || DWORD(error) == ERROR_PATH_NOT_FOUND
        || DWORD(error) == ERROR_INVALID_NAME || DWORD(error) == ERROR_CANT_RESOLVE_FILENAME;
}

QString notRegularReason(bool isFolder)
{
    return isFolder ? QStringLiteral("Is a directory") : notARegularFileText();
}

namespace {

// A link to a file named as a drawing: whether anything is there. Asked of links alone, which
// are few.
EntryVerdict fileLinkVerdict(const QString &path)
{
    HANDLE target = CreateFileW(wide(win32Path(path)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isAbsence(int(error)))
            return {EntryKind::LeadsNowhere, false, systemErrorText(int(error))};
        return {EntryKind::Drawing, false, {}}; // something is there that the check will report
    }
    CloseHandle(target);
    return {EntryKind::Drawing, false, {}};
}

// The verdict on one visible entry of folder.
EntryVerdict verdictOn(const QString &folder, const WIN32_FIND_DATAW &entry, const QString &name)
{
    const DWORD attributes = entry.dwFileAttributes;
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0
        && (entry.dwReserved0 == IO_REPARSE_TAG_SYMLINK || entry.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
    // A link is what the file system gives it as: a link to a folder is a folder.
    if (isFolder)
        return {EntryKind::Subfolder, isLink, {}};
    if (!matchesDrawingPattern(name))
        return {};
    if (isLink)
        return fileLinkVerdict(EntryPath(folder, name));
    return {EntryKind::Drawing, false, {}};
}

} // namespace

struct EntryReader {
    static bool read(const QString &folder, Subfolders subfolders, FolderListing &listing)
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
        HANDLE find = FindFirstFileExW(wide(pattern), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH);
        const DWORD openError = find == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        SetThreadErrorMode(oldMode, nullptr);
        if (find == INVALID_HANDLE_VALUE) {
            // A folder that is not there (or an empty drive root) has nothing to read; anything
            // else (access denied, no medium, a network error) is a folder that cannot be read.
            return openError == ERROR_FILE_NOT_FOUND || openError == ERROR_PATH_NOT_FOUND
                || openError == ERROR_DIRECTORY || openError == ERROR_INVALID_NAME;
        }
        do {
            // What the file manager does not show: the hidden and the system attribute (Qt's
            // QDir::System means something else and would let system files through).
            if (entry.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))
                continue;
            const QString name = QString::fromWCharArray(entry.cFileName);
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            const EntryVerdict verdict = verdictOn(folder, entry, name);
            if (listedAsDrawing(verdict)) {
                listing.drawings.append(name);
                if (!verdict.reason.isEmpty())
                    listing.leadingNowhere.insert(name, verdict.reason);
            }
            if (listedAsSubfolder(verdict, subfolders))
                listing.subfolders.append(name);
        } while (FindNextFileW(find, &entry));
        // A listing cut short by a read error is a folder that could not be read in full.
        const bool readable = GetLastError() == ERROR_NO_MORE_FILES;
        FindClose(find);
        listing.drawings.sortNaturally();
        sortNaturally(listing.subfolders);
        return readable;
    }

    static const QString &pathOf(const OpenFolder &folder);
};

} // namespace detail

// Windows opens every path with the long-path prefix (win32path.h): the folder is its path.
struct OpenFolder::Native {
    QString path;
};

const QString &detail::EntryReader::pathOf(const OpenFolder &folder) { return folder.m_native->path; }

OpenFolder::OpenFolder(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

OpenFolder::~OpenFolder() = default;

std::unique_ptr<OpenFolder> OpenFolder::open(const QString &path, QString &error)
{
    error = folderOpenError(path);
    if (!error.isEmpty())
        return nullptr;
    auto native = std::make_unique<Native>();
    native->path = path;
    return std::unique_ptr<OpenFolder>(new OpenFolder(std::move(native)));
}

std::unique_ptr<OpenFolder> OpenFolder::openSubfolder(const QString &name, QString &error) const
{
    return open(EntryPath(m_native->path, name), error);
}

QByteArray OpenFolder::identity() const { return folderIdentity(m_native->path); }

FolderListing listFolder(const QString &folder, Subfolders subfolders)
{
    FolderListing listing;
    listing.readable = detail::EntryReader::read(folder, subfolders, listing);
    return listing;
}

FolderListing listFolder(const OpenFolder &folder, Subfolders subfolders)
{
    return listFolder(detail::EntryReader::pathOf(folder), subfolders);
}

QString leadsNowhereReason(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)) || path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')))
        return {};
    // The entry's own attributes, as the folder's listing gives them: a link is not followed.
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW(detail::wide(detail::win32Path(path)), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return {};
    FindClose(find);
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString folder = cut < 0 ? QStringLiteral(".") : path.left(cut);
    return detail::verdictOn(folder, entry, path.mid(cut + 1)).reason;
}

void DrawingNames::appendNative(const void *name)
{
    const auto *units = static_cast<const char16_t *>(name);
    qsizetype length = 0;
    while (units[length])
        ++length;
    m_starts.push_back(quint32(m_units.size()));
    m_units.append(reinterpret_cast<const char *>(units), (length + 1) * qsizetype(sizeof(char16_t)));
}

QString DrawingNames::nameAt(quint32 start) const
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(m_units.constData() + start));
}

void DrawingNames::append(const QString &name)
{
    appendNative(name.utf16());
}

void DrawingNames::sortNaturally()
{
    QStringList names = toList();
    blattwart::sortNaturally(names);
    m_units.clear();
    m_starts.clear();
    for (const QString &name : names)
        append(name);
}

} // namespace blattwart
