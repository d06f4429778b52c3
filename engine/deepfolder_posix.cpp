// SPDX-License-Identifier: MIT
#include "deepfolder.h"
#include "handleshortage.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

// Opens folders as directory handles, walking an absolute path of PATH_MAX bytes or more in
// pieces, each opened relative to the folder before. Every open goes through openThroughShortage.
// The walk closes a handle once the next step has been tried, so it holds two at most, and the
// caller owns the one returned.
int openFolderAt(int base, const char *relative, int flags = 0)
{
    int fd = -1;
    openThroughShortage([&] {
        fd = ::openat(base, relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
        return fd >= 0;
    });
    return fd;
}

} // namespace

int openSubfolderAt(int base, const char *name) { return openFolderAt(base, name, O_NOFOLLOW); }

void closeFolderHandle(int fd)
{
    ::close(fd);
    handleClosed();
}

int openFolderAtAnyDepth(const QByteArray &native)
{
    if (native.size() < PATH_MAX || !native.startsWith('/'))
        return openFolderAt(AT_FDCWD, native.constData());
    int fd = openFolderAt(AT_FDCWD, "/");
    qsizetype start = 1;
    while (fd >= 0 && start < native.size()) {
        qsizetype end = native.size();
        if (end - start >= PATH_MAX) {
            // Cuts at the last slash that keeps the piece to PATH_MAX - 1 bytes, leaving room for
            // the closing null.
            end = native.lastIndexOf('/', start + PATH_MAX - 1);
            if (end <= start) {
                closeFolderHandle(fd);
                errno = ENAMETOOLONG; // one name longer than any the system takes
                return -1;
            }
        }
        const int next = openFolderAt(fd, native.mid(start, end - start).constData());
        // Closing may overwrite errno, which the caller reads after -1.
        const int error = errno;
        closeFolderHandle(fd);
        errno = error;
        fd = next;
        start = end + 1;
    }
    return fd;
}

} // namespace blattwart::detail
