// SPDX-License-Identifier: MIT
#include "drawingfile.h"
#include "deepfolder.h"
#include "filekind_posix.h"
#include "filenames.h"
#include "folderentries.h"
#include "handleshortage.h"
#include "systemerror.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

// Opens read-only; a shortage of handles or memory is waited out in turn with the other
// checks. -1 with errno set when the open failed.
int openForReading(int folderFd, const char *path)
{
    int fd = -1;
    openThroughShortage([&] {
        // O_NONBLOCK: a FIFO or device opens at once instead of waiting for a writer or a
        // carrier; it is never read. O_NOCTTY: a terminal does not become ours.
        fd = ::openat(folderFd, path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        return fd >= 0;
    });
    return fd;
}

void closeHandle(int fd)
{
    ::close(fd);
    handleClosed();
}

// The type and length of an open file as the open's own look-up brought them. A fresh fstat
// costs a round trip to a file server, and the type of an open file never changes.
bool typeAndSize(int fd, mode_t &mode, qint64 &size)
{
#ifdef STATX_TYPE
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_SIZE, &sx) == 0
        && (sx.stx_mask & STATX_TYPE)) {
        mode = sx.stx_mode;
        size = (sx.stx_mask & STATX_SIZE) ? qint64(sx.stx_size) : -1;
        return true;
    }
#endif
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    mode = st.st_mode;
    size = qint64(st.st_size);
    return true;
}

} // namespace

RegularFileRead::Kind fileKindOf(mode_t mode)
{
    using Kind = RegularFileRead::Kind;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Other;
}

RegularFileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFileRead result;
    // Not through the wait for a handle that the checks share: a read outside the checks never
    // waits on them.
    const int fd = ::open(nameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = systemErrorText(errno);
        return result; // Refused
    }
    mode_t mode = 0;
    qint64 size = -1;
    if (!typeAndSize(fd, mode, size) || !S_ISREG(mode)) {
        result.outcome = RegularFileRead::Outcome::NotAFile;
        result.kind = fileKindOf(mode);
    } else if (size > maxBytes) {
        result.outcome = RegularFileRead::Outcome::TooLarge;
    } else {
        readUpTo(maxBytes, result, [fd](char *buffer, qsizetype most, QString &reason) -> qsizetype {
            for (;;) {
                const ssize_t n = ::read(fd, buffer, std::size_t(most));
                if (n >= 0)
                    return n;
                if (errno != EINTR) {
                    reason = systemErrorText(errno);
                    return -1;
                }
            }
        });
    }
    ::close(fd);
    return result;
}

namespace {

// What opening a drawing found.
struct Opening {
    DrawingFile::State state = DrawingFile::State::Missing;
    QString reason;
    int fd = -1;       // while Open
    qint64 size = -1;  // while Open; -1 when not known
};

// The state that an open which failed with error leaves: waiting out a shortage has not helped,
// nothing is there, or something is there that cannot be opened.
DrawingFile::State stateAfter(int error)
{
    if (isTransientOpenError(error))
        return DrawingFile::State::Exhausted;
    return isAbsence(error) ? DrawingFile::State::Missing : DrawingFile::State::Unreadable;
}

// The file name (its bytes) in the folder folderFd, or a whole path with AT_FDCWD.
Opening openIn(int folderFd, const char *name)
{
    Opening opening;
    const int fd = openForReading(folderFd, name);
    if (fd < 0) {
        const int openError = errno;
        opening.reason = systemErrorText(openError);
        opening.state = stateAfter(openError);
        if (opening.state != DrawingFile::State::Unreadable)
            return opening;
        // The open was refused: the length query tells whether the drawing went meanwhile,
        // and what it is (a socket refuses to open at all).
        struct stat st {};
        const bool known = ::fstatat(folderFd, name, &st, 0) == 0;
        if (!known && isAbsence(errno)) {
            opening.reason = systemErrorText(errno);
            opening.state = DrawingFile::State::Missing;
        } else if (known && !S_ISREG(st.st_mode)) {
            opening.reason = notRegularReason(S_ISDIR(st.st_mode));
        }
        return opening;
    }
    mode_t mode = 0;
    if (!typeAndSize(fd, mode, opening.size) || !S_ISREG(mode)) {
        opening.reason = notRegularReason(S_ISDIR(mode));
        closeHandle(fd);
        opening.state = DrawingFile::State::Unreadable;
        return opening;
    }
    opening.fd = fd;
    opening.state = DrawingFile::State::Open;
    return opening;
}

// The drawing at a path of any length (its bytes, also where they are no valid UTF-8). One
// deeper than the longest path the system takes is opened relative to its folder, which is
// opened in steps.
Opening openAtAnyDepth(const QByteArray &native)
{
    const qsizetype slash = native.lastIndexOf('/');
    if (native.size() < PATH_MAX || slash < 0)
        return openIn(AT_FDCWD, native.constData());
    const int folder = openFolderAtAnyDepth(slash == 0 ? QByteArray("/") : native.left(slash));
    if (folder < 0) {
        const int error = errno;
        Opening opening;
        opening.reason = systemErrorText(error);
        opening.state = stateAfter(error); // a folder on the way that cannot be entered: unreadable
        return opening;
    }
    Opening opening = openIn(folder, native.constData() + slash + 1);
    closeFolderHandle(folder);
    return opening;
}

} // namespace

DrawingFile::DrawingFile(const QString &path)
{
    Opening opening = openAtAnyDepth(nameToBytes(path));
    m_state = opening.state;
    m_reason = std::move(opening.reason);
    m_size = opening.size;
    m_handle = opening.fd;
}

DrawingFile::~DrawingFile()
{
    if (m_state == State::Open)
        closeHandle(int(m_handle));
}

qsizetype DrawingFile::readFromStart(char *buffer, qsizetype size)
{
    if (m_state != State::Open)
        return -1;
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(int(m_handle), buffer + done, std::size_t(size - done), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_reason = systemErrorText(errno);
            return -1;
        }
        if (n == 0)
            break; // end of file
        done += n;
        if (done < size && m_size >= 0 && done >= m_size)
            break; // the rest of a short drawing: one read less to the file server
    }
    return done;
}

} // namespace blattwart::detail
