// SPDX-License-Identifier: MIT
#include "drawingfile.h"
#include "filenames.h"
#include "folderentries.h"
#include "handleshortage.h"
#include "systemerror.h"

#include <cerrno>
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

DrawingFile::DrawingFile(const QString &path)
{
    // The name's own bytes, also where they are no valid UTF-8.
    open(AT_FDCWD, nameToBytes(path));
}

DrawingFile::DrawingFile(int folderFd, const QString &name)
{
    open(folderFd, nameToBytes(name));
}

void DrawingFile::open(int folderFd, const QByteArray &native)
{
    const int fd = openForReading(folderFd, native.constData());
    if (fd < 0) {
        const int openError = errno;
        if (isTransientOpenError(openError)) {
            m_reason = systemErrorText(openError);
            m_state = State::Exhausted;
            return;
        }
        if (isAbsence(openError)) {
            m_reason = systemErrorText(openError);
            return; // Missing
        }
        // The open was refused: the length query tells whether the drawing went meanwhile,
        // and what it is (a socket refuses to open at all).
        struct stat st {};
        const bool known = ::fstatat(folderFd, native.constData(), &st, 0) == 0;
        if (!known && isAbsence(errno)) {
            m_reason = systemErrorText(errno);
            return;
        }
        m_reason = !known || S_ISREG(st.st_mode) ? systemErrorText(openError) : notRegularReason(S_ISDIR(st.st_mode));
        m_state = State::Unreadable;
        return;
    }
    mode_t mode = 0;
    if (!typeAndSize(fd, mode, m_size) || !S_ISREG(mode)) {
        m_reason = notRegularReason(S_ISDIR(mode));
        closeHandle(fd);
        m_state = State::Unreadable;
        return;
    }
    m_fd = fd;
    m_state = State::Open;
}

DrawingFile::~DrawingFile()
{
    if (m_fd >= 0)
        closeHandle(m_fd);
}

qsizetype DrawingFile::readFromStart(char *buffer, qsizetype size)
{
    if (m_state != State::Open)
        return -1;
    qsizetype done = 0;
    while (done < size) {
        const ssize_t n = ::pread(m_fd, buffer + done, std::size_t(size - done), off_t(done));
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
