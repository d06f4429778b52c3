// SPDX-License-Identifier: MIT
#include "folderentries.h"
#include "filenames.h"
#include "handleshortage.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace blattwart::detail {

bool holdsDrawingSuffix(const char *name)
{
    for (const char *p = name; *p; ++p) {
        if (p[0] == '.' && (p[1] | 0x20) == 'd' && (p[2] | 0x20) == 'r' && (p[3] | 0x20) == 'w')
            return true;
    }
    return false;
}

namespace {

enum class EntryKind {
    Drawing,   // regular files and links (to anything, or to nothing)
    Subfolder, // folders (and links to folders when followLinks is set)
};

// The type of the entry's target, or 0 when it cannot be told (a dangling link).
mode_t targetType(int dirFd, const char *name, int flags)
{
    struct stat st {};
    if (::fstatat(dirFd, name, &st, flags) != 0)
        return 0;
    return st.st_mode & S_IFMT;
}

bool isWanted(int dirFd, const dirent &entry, EntryKind kind, bool followLinks)
{
    switch (entry.d_type) {
    case DT_REG:
        return kind == EntryKind::Drawing;
    case DT_DIR:
        return kind == EntryKind::Subfolder;
    case DT_LNK:
        // Every link named as a drawing, whatever it leads to: one that leads nowhere (an
        // archive not mounted) is a drawing the user must hear of, not one left out.
        if (kind == EntryKind::Drawing)
            return true;
        return followLinks && targetType(dirFd, entry.d_name, 0) == S_IFDIR;
    case DT_UNKNOWN: {
        // Some file systems do not fill in the type; ask for it.
        const mode_t own = targetType(dirFd, entry.d_name, AT_SYMLINK_NOFOLLOW);
        if (own == S_IFLNK && kind == EntryKind::Drawing)
            return true;
        if (own == S_IFLNK && followLinks)
            return targetType(dirFd, entry.d_name, 0) == S_IFDIR;
        return own == (kind == EntryKind::Drawing ? S_IFREG : S_IFDIR);
    }
    default:
        return false; // FIFOs, sockets, devices
    }
}

} // namespace

bool readFolderEntries(const QString &folder, bool followLinks, EntrySink &sink)
{
    const QByteArray native = nameToBytes(folder);
    DIR *dir = nullptr;
    openThroughShortage([&] {
        dir = ::opendir(native.constData());
        return dir != nullptr;
    });
    const bool readable = dir || errno == ENOENT || errno == ENOTDIR;
    if (!dir)
        return readable;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        // The exact bytes of the name, whatever they are. A link named as a drawing that leads
        // to a folder is both.
        if (holdsDrawingSuffix(entry->d_name) && isWanted(dirFd, *entry, EntryKind::Drawing, true))
            sink.drawing(entry->d_name);
        if (isWanted(dirFd, *entry, EntryKind::Subfolder, followLinks))
            sink.subfolder(entry->d_name);
    }
    ::closedir(dir);
    handleClosed();
    return readable;
}

} // namespace blattwart::detail
