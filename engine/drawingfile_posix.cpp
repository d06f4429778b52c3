#include "drawingfile.h"
#include "filenames.h"
#include "systemerror.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

// Errors that say no file is there: the name, or a folder on the way to it, is gone, or it is a
// link that leads to no file (dangling, or a loop). Any other error (a folder that can be listed
// but not entered, an I/O error) leaves something there that could not be read.
bool isAbsence(int error) { return error == ENOENT || error == ENOTDIR || error == ELOOP; }

QString notRegularReason(const struct stat &st)
{
    return S_ISDIR(st.st_mode) ? systemErrorText(EISDIR) : notARegularFileText();
}

} // namespace

bool fileLengthKnown(const QString &path)
{
    struct stat st {};
    return ::stat(nameToBytes(path).constData(), &st) == 0;
}

DrawingFile::DrawingFile(const QString &path)
{
    // The name's own bytes, also where they are no valid UTF-8.
    const QByteArray native = nameToBytes(path);
    // O_NONBLOCK: a FIFO or device opens at once instead of waiting for a writer or a carrier;
    // it is never read. O_NOCTTY: a terminal does not become ours.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        if (isAbsence(openError)) {
            m_reason = systemErrorText(openError);
            return; // Missing
        }
        // The open was refused: the length query tells whether the drawing went meanwhile,
        // and what it is (a socket refuses to open at all).
        struct stat st {};
        const bool known = ::stat(native.constData(), &st) == 0;
        if (!known && isAbsence(errno)) {
            m_reason = systemErrorText(errno);
            return;
        }
        m_reason = !known || S_ISREG(st.st_mode) ? systemErrorText(openError) : notRegularReason(st);
        m_state = State::Unreadable;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_reason = notRegularReason(st);
        ::close(fd);
        m_state = State::Unreadable;
        return;
    }
    m_fd = fd;
    m_state = State::Open;
}

DrawingFile::~DrawingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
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
    }
    return done;
}

} // namespace blattwart::detail
