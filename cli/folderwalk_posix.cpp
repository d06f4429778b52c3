// SPDX-License-Identifier: MIT
#include "folderwalk.h"

#include <engine/basename.h>
#include <engine/deepfolder.h>
#include <engine/filenames.h>
#include <engine/folderentries.h>
#include <engine/folderlisting.h>
#include <engine/handleshortage.h>
#include <engine/naturalorder.h>
#include <engine/systemerror.h>
#include <engine/text.h>

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::cli {

namespace {

// Errors that say no file is there: a dangling link, a link whose target lies below something
// that is no folder, a loop of links.
bool isAbsence(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

// Opens the folder at relative (or an absolute path) from the folder base; a shortage of
// handles is waited out in turn with the checks. -1 with errno set when it fails.
int openFolderAt(int base, const char *relative, bool followLink)
{
    int fd = -1;
    detail::openThroughShortage([&] {
        fd = ::openat(base, relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
        return fd >= 0;
    });
    return fd;
}

void closeFolder(int fd)
{
    ::close(fd);
    detail::handleClosed();
}

int openFolderAtAnyDepth(const QByteArray &native)
{
    return detail::openFolderAtAnyDepth(native);
}

enum class EntryRole { None, Drawing, LeadsNowhere, Subfolder };

// What an entry is to the run; for a link that leads to no file, why.
EntryRole roleOf(int dirFd, const dirent &entry, bool withSubfolders, QString &why)
{
    unsigned char type = entry.d_type;
    struct stat st {};
    if (type == DT_UNKNOWN) {
        // Some file systems do not fill in the type; ask for it.
        if (::fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return EntryRole::None; // gone meanwhile
        type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    const bool drawingName = detail::holdsDrawingSuffix(entry.d_name);
    switch (type) {
    case DT_DIR:
        return withSubfolders ? EntryRole::Subfolder : EntryRole::None;
    case DT_REG:
        return drawingName ? EntryRole::Drawing : EntryRole::None;
    case DT_LNK:
        // A link is a drawing when it leads to a regular file, and is reported when it leads to
        // none; a link to a folder is not followed as a subfolder.
        if (!drawingName)
            return EntryRole::None;
        if (::fstatat(dirFd, entry.d_name, &st, 0) != 0) {
            const int error = errno;
            if (!isAbsence(error))
                return EntryRole::Drawing; // something is there that the check will report
            why = systemErrorText(error);
            return EntryRole::LeadsNowhere;
        }
        if (S_ISREG(st.st_mode))
            return EntryRole::Drawing;
        why = S_ISDIR(st.st_mode) ? systemErrorText(EISDIR) : notARegularFileText();
        return EntryRole::LeadsNowhere;
    default:
        return EntryRole::None; // FIFOs, sockets, devices
    }
}

DIR *dirOf(void *handle) { return static_cast<DIR *>(handle); }

} // namespace

WalkFolder::WalkFolder(QString path, void *handle)
    : m_path(std::move(path))
    , m_handle(handle)
{
}

WalkFolder::~WalkFolder()
{
    ::closedir(dirOf(m_handle));
    detail::handleClosed();
}

std::unique_ptr<WalkFolder> WalkFolder::open(const QString &path, QString &error)
{
    const int fd = openFolderAtAnyDepth(nameToBytes(path));
    if (fd < 0) {
        error = systemErrorText(errno);
        return nullptr;
    }
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        error = systemErrorText(errno);
        closeFolder(fd);
        return nullptr;
    }
    return std::unique_ptr<WalkFolder>(new WalkFolder(QString(), dir));
}

std::unique_ptr<WalkFolder> WalkFolder::openSubfolder(const QString &name, QString &error) const
{
    const int fd = openFolderAt(::dirfd(dirOf(m_handle)), nameToBytes(name).constData(), false);
    DIR *dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        error = systemErrorText(errno);
        if (fd >= 0)
            closeFolder(fd);
        return nullptr;
    }
    return std::unique_ptr<WalkFolder>(new WalkFolder(QString(), dir));
}

QByteArray WalkFolder::identity() const
{
    struct stat status {};
    if (::fstat(::dirfd(dirOf(m_handle)), &status) != 0)
        return {};
    QByteArray identity;
    identity.append(reinterpret_cast<const char *>(&status.st_dev), sizeof status.st_dev);
    identity.append(reinterpret_cast<const char *>(&status.st_ino), sizeof status.st_ino);
    return identity;
}

FolderContents WalkFolder::contents(bool withSubfolders) const
{
    FolderContents contents;
    DIR *dir = dirOf(m_handle);
    ::rewinddir(dir);
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        QString why;
        switch (roleOf(dirFd, *entry, withSubfolders, why)) {
        case EntryRole::None:
            break;
        case EntryRole::Drawing:
            contents.drawings.appendBytes(entry->d_name); // the exact bytes
            break;
        case EntryRole::LeadsNowhere: {
            const QString name = nameFromBytes(entry->d_name);
            contents.drawings.append(name);
            contents.leadingNowhere.insert(name, why);
            break;
        }
        case EntryRole::Subfolder:
            contents.subfolders.append(nameFromBytes(entry->d_name));
            break;
        }
    }
    contents.drawings.sortNaturally();
    sortNaturally(contents.subfolders);
    return contents;
}

PathProbe probeAtAnyDepth(const QString &given, const QString &resolved)
{
    const QByteArray native = nameToBytes(resolved);
    const qsizetype slash = native.lastIndexOf('/');
    if (nameToBytes(given).size() < PATH_MAX || native.size() < PATH_MAX || slash <= 0)
        return probePath(given);
    const int folder = openFolderAtAnyDepth(native.left(slash));
    if (folder < 0)
        return {PathKind::Missing, false, systemErrorText(errno)};
    // "a.drw/" names no drawing, as the system has it.
    const QByteArray name = native.mid(slash + 1) + (given.endsWith(QLatin1Char('/')) ? "/" : "");
    struct stat status {};
    const bool known = ::fstatat(folder, name.constData(), &status, 0) == 0;
    const int error = errno;
    closeFolder(folder);
    if (!known)
        return {PathKind::Missing, false, systemErrorText(error)};
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File, S_ISREG(status.st_mode), {}};
}

CheckResult checkDrawingAtAnyDepth(const QString &path)
{
    return CheckDrawing(path, path); // a drawing deeper than a path reaches is opened in steps
}

} // namespace blattwart::cli
