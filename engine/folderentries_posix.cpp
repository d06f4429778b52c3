// SPDX-License-Identifier: MIT
#include "folderentries.h"
#include "deepfolder.h"
#include "filenames.h"
#include "handleshortage.h"
#include "keysort.h"
#include "naturalorder.h"
#include "systemerror.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart {

namespace detail {

bool isAbsence(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

QString notRegularReason(bool isFolder) { return isFolder ? systemErrorText(EISDIR) : notARegularFileText(); }

namespace {

// Whether the name matches "*.drw*": ".drw" anywhere in it, ignoring ASCII letter case.
// Checked on the raw bytes, so that the many names of a large folder that do not match are
// never decoded.
bool namedAsDrawing(const char *name)
{
    for (const char *p = name; *p; ++p) {
        if (p[0] == '.' && (p[1] | 0x20) == 'd' && (p[2] | 0x20) == 'r' && (p[3] | 0x20) == 'w')
            return true;
    }
    return false;
}

// What a link leads to. Asked only where it matters: for a link named as a drawing, or when
// links to folders are listed as subfolders.
EntryVerdict linkVerdict(int dirFd, const char *name, bool drawingName)
{
    struct stat target {};
    if (::fstatat(dirFd, name, &target, 0) != 0) {
        const int error = errno;
        if (!drawingName)
            return {};
        if (!isAbsence(error))
            return {EntryKind::Drawing, false, {}}; // something is there that the check will report
        return {EntryKind::LeadsNowhere, false, systemErrorText(error)};
    }
    const bool folder = S_ISDIR(target.st_mode);
    if (!drawingName)
        return {folder ? EntryKind::Subfolder : EntryKind::None, folder, {}};
    if (S_ISREG(target.st_mode))
        return {EntryKind::Drawing, false, {}};
    return {EntryKind::LinkToOther, folder, notRegularReason(folder)};
}

// The verdict on the entry name of the folder dirFd, of the type its folder's listing gave
// (DT_UNKNOWN: not given). followLinks: whether a link not named as a drawing is asked where it
// leads (a link to a folder is a subfolder then).
EntryVerdict verdictOn(int dirFd, const char *name, unsigned char type, bool followLinks)
{
    if (type == DT_UNKNOWN) {
        // Some file systems do not fill in the type; ask for it.
        struct stat own {};
        if (::fstatat(dirFd, name, &own, AT_SYMLINK_NOFOLLOW) != 0)
            return {}; // gone meanwhile
        type = S_ISLNK(own.st_mode) ? DT_LNK : S_ISDIR(own.st_mode) ? DT_DIR : S_ISREG(own.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    switch (type) {
    case DT_DIR:
        return {EntryKind::Subfolder, false, {}};
    case DT_REG:
        return {namedAsDrawing(name) ? EntryKind::Drawing : EntryKind::None, false, {}};
    case DT_LNK: {
        const bool drawingName = namedAsDrawing(name);
        if (!drawingName && !followLinks)
            return {};
        return linkVerdict(dirFd, name, drawingName);
    }
    default:
        return {}; // FIFOs, sockets, devices
    }
}

} // namespace

struct EntryReader {
    // Lists the open folder dir from its start into listing, sorted.
    static void read(DIR *dir, Subfolders subfolders, FolderListing &listing)
    {
        const int dirFd = ::dirfd(dir);
        const bool followLinks = subfolders == Subfolders::ThroughLinks;
        while (const dirent *entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') // hidden, and "." and ".."
                continue;
            const EntryVerdict verdict = verdictOn(dirFd, entry->d_name, entry->d_type, followLinks);
            if (listedAsDrawing(verdict)) {
                listing.drawings.appendNative(entry->d_name); // the exact bytes
                if (!verdict.reason.isEmpty())
                    listing.leadingNowhere.insert(nameFromBytes(entry->d_name), verdict.reason);
            }
            if (listedAsSubfolder(verdict, subfolders))
                listing.subfolders.append(nameFromBytes(entry->d_name));
        }
        listing.drawings.sortNaturally();
        sortNaturally(listing.subfolders);
    }

    static DIR *dirOf(const OpenFolder &folder);
};

} // namespace detail

struct OpenFolder::Native {
    DIR *dir = nullptr;
};

DIR *detail::EntryReader::dirOf(const OpenFolder &folder) { return folder.m_native->dir; }

namespace {

std::unique_ptr<OpenFolder::Native> nativeOf(int fd, QString &error)
{
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        error = systemErrorText(errno);
        if (fd >= 0)
            detail::closeFolderHandle(fd);
        return nullptr;
    }
    auto native = std::make_unique<OpenFolder::Native>();
    native->dir = dir;
    return native;
}

} // namespace

OpenFolder::OpenFolder(std::unique_ptr<Native> native) : m_native(std::move(native)) {}

OpenFolder::~OpenFolder()
{
    ::closedir(m_native->dir);
    detail::handleClosed();
}

std::unique_ptr<OpenFolder> OpenFolder::open(const QString &path, QString &error)
{
    std::unique_ptr<Native> native = nativeOf(detail::openFolderAtAnyDepth(nameToBytes(path)), error);
    return native ? std::unique_ptr<OpenFolder>(new OpenFolder(std::move(native))) : nullptr;
}

std::unique_ptr<OpenFolder> OpenFolder::openSubfolder(const QString &name, QString &error) const
{
    const int fd = detail::openSubfolderAt(::dirfd(m_native->dir), nameToBytes(name).constData());
    std::unique_ptr<Native> native = nativeOf(fd, error);
    return native ? std::unique_ptr<OpenFolder>(new OpenFolder(std::move(native))) : nullptr;
}

QByteArray OpenFolder::identity() const
{
    struct stat status {};
    if (::fstat(::dirfd(m_native->dir), &status) != 0)
        return {};
    QByteArray identity;
    identity.append(reinterpret_cast<const char *>(&status.st_dev), sizeof status.st_dev);
    identity.append(reinterpret_cast<const char *>(&status.st_ino), sizeof status.st_ino);
    return identity;
}

FolderListing listFolder(const QString &folder, Subfolders subfolders)
{
    FolderListing listing;
    const QByteArray native = nameToBytes(folder);
    DIR *dir = nullptr;
    detail::openThroughShortage([&] {
        dir = ::opendir(native.constData());
        return dir != nullptr;
    });
    listing.readable = dir || errno == ENOENT || errno == ENOTDIR;
    if (!dir)
        return listing;
    detail::EntryReader::read(dir, subfolders, listing);
    ::closedir(dir);
    detail::handleClosed();
    return listing;
}

FolderListing listFolder(const OpenFolder &folder, Subfolders subfolders)
{
    FolderListing listing;
    DIR *dir = detail::EntryReader::dirOf(folder);
    ::rewinddir(dir);
    detail::EntryReader::read(dir, subfolders, listing);
    return listing;
}

QString leadsNowhereReason(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    const QByteArray native = nameToBytes(path);
    const qsizetype slash = native.lastIndexOf('/');
    if (slash < 0)
        return detail::verdictOn(AT_FDCWD, native.constData(), DT_UNKNOWN, false).reason;
    // Asked of its folder, as the listing asks it: the name alone says whether it is named as a
    // drawing. A folder deeper than a path reaches is opened in steps.
    const QByteArray folderPath = slash == 0 ? QByteArray("/") : native.left(slash);
    const int folder = folderPath.size() < PATH_MAX
        ? ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
        : detail::openFolderAtAnyDepth(folderPath);
    if (folder < 0)
        return {};
    const QString reason = detail::verdictOn(folder, native.constData() + slash + 1, DT_UNKNOWN, false).reason;
    if (folderPath.size() < PATH_MAX)
        ::close(folder);
    else
        detail::closeFolderHandle(folder);
    return reason;
}

void DrawingNames::appendNative(const void *name)
{
    const char *bytes = static_cast<const char *>(name);
    m_starts.push_back(quint32(m_units.size()));
    m_units.append(bytes, qsizetype(std::strlen(bytes) + 1)); // with its NUL
}

QString DrawingNames::nameAt(quint32 start) const
{
    return nameFromBytes(m_units.constData() + start);
}

void DrawingNames::append(const QString &name)
{
    appendNative(nameToBytes(name).constData());
}

void DrawingNames::sortNaturally()
{
    // The keys straight from the bytes; a name becomes text only where two keys are equal.
    const std::vector<quint32> order = detail::orderByKeys(
        m_starts.size(),
        [this](std::size_t i, detail::SortKeys &keys) {
            detail::appendNaturalSortKeyOfBytes(QByteArrayView(m_units.constData() + m_starts[i]), keys);
        },
        [this](quint32 a, quint32 b) { return at(qsizetype(a)) < at(qsizetype(b)); });
    std::vector<quint32> sorted(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = m_starts[order[i]];
    m_starts = std::move(sorted);
}

} // namespace blattwart
