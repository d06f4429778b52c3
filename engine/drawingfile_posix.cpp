// SPDX-License-Identifier: MIT
#include "drawingfile.h"
#include "filekind_posix.h"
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

// Up to maxBytes + 1 bytes of the open file: one byte more than allowed tells a file that grew.
void readUpTo(int fd, qint64 maxBytes, RegularFileRead &result)
{
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.outcome = RegularFileRead::Outcome::Unreadable;
            result.reason = systemErrorText(errno);
            return;
        }
        if (n == 0)
            break;
        done += n;
    }
    if (done > maxBytes) {
        result.outcome = RegularFileRead::Outcome::TooLarge;
        return;
    }
    bytes.truncate(done);
    result.bytes = std::move(bytes);
    result.outcome = RegularFileRead::Outcome::Read;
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
        readUpTo(fd, maxBytes, result);
    }
    ::close(fd);
    return result;
}

DrawingFile::DrawingFile(const QString &path)
    : DrawingFile(AT_FDCWD, path)
{
}

DrawingFile::DrawingFile(int folderFd, const QString &name)
{
    // The name's own bytes, also where they are no valid UTF-8.
    const QByteArray native = nameToBytes(name);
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
    m_handle = fd;
    m_state = State::Open;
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
