#include "drawingfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

bool fileLengthKnown(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

DrawingFile::DrawingFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK: a FIFO or device opens at once instead of waiting for a writer or a carrier;
    // it is never read. O_NOCTTY: a terminal does not become ours.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only the length query tells a missing drawing from one that cannot be opened.
        struct stat st {};
        m_state = ::stat(native.constData(), &st) == 0 ? State::Unreadable : State::Missing;
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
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
            return -1;
        }
        if (n == 0)
            break; // end of file
        done += n;
    }
    return done;
}

} // namespace blattwart::detail
