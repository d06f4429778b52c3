#include "drawingfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

// Whether path may name a file that is there but cannot be named back. The file list decodes
// the bytes of a name that is no valid UTF-8 with U+FFFD in place of each bad sequence, and
// that text encodes to other bytes: the drawing is listed but no call can reach it. Only the
// listing saw the real bytes, so a name with U+FFFD in a folder that is still there counts as
// present (and so unreadable); a folder that has gone takes its drawings with it.
bool mayNameAnUndecodableFile(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || !QStringView(path).sliced(slash + 1).contains(QChar::ReplacementCharacter))
        return false;
    const QByteArray folder = QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash));
    struct stat st {};
    return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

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
        const bool there = ::stat(native.constData(), &st) == 0 || mayNameAnUndecodableFile(path);
        m_state = there ? State::Unreadable : State::Missing;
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
