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
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return; // Missing
    m_state = State::Unreadable;
    // A folder, FIFO, socket or device is not even opened: opening some devices has effects.
    if (!S_ISREG(st.st_mode))
        return;
    // O_NONBLOCK: should the path have become a FIFO since the stat, the open does not wait
    // for a writer. O_NOCTTY: nor does it become our terminal.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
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
