#include "drawingfile.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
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

// Errors that say nothing about the drawing: the process or the system is short of file
// handles or memory for a moment, or a signal came in.
bool isTransient(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM || error == EINTR; }

// Opens read-only. A transient error is waited out: the other checks close their drawings
// within moments, so the open is tried again after a pause that doubles, up to about three
// seconds in all. -1 with errno set when the open failed.
int openForReading(const char *path)
{
    using namespace std::chrono;
    microseconds pause{50};
    microseconds waited{0};
    for (;;) {
        // O_NONBLOCK: a FIFO or device opens at once instead of waiting for a writer or a
        // carrier; it is never read. O_NOCTTY: a terminal does not become ours.
        const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || !isTransient(errno))
            return fd;
        if (errno == EINTR)
            continue;
        if (waited >= seconds(3))
            return -1;
        std::this_thread::sleep_for(pause);
        waited += pause;
        pause = qMin(pause * 2, microseconds(milliseconds(100)));
    }
}

// The type and length of an open file as the open's own look-up brought them. A fresh fstat
// costs a round trip to a file server, and the type of an open file never changes.
bool typeAndSize(int fd, bool &regular, qint64 &size)
{
#ifdef STATX_TYPE
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_SIZE, &sx) == 0
        && (sx.stx_mask & STATX_TYPE)) {
        regular = S_ISREG(sx.stx_mode);
        size = (sx.stx_mask & STATX_SIZE) ? qint64(sx.stx_size) : -1;
        return true;
    }
#endif
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    regular = S_ISREG(st.st_mode);
    size = qint64(st.st_size);
    return true;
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
    const int fd = openForReading(native.constData());
    if (fd < 0) {
        if (isTransient(errno)) {
            m_state = State::Exhausted;
            return;
        }
        // Only the length query tells a missing drawing from one that cannot be opened.
        struct stat st {};
        const bool there = ::stat(native.constData(), &st) == 0 || mayNameAnUndecodableFile(path);
        m_state = there ? State::Unreadable : State::Missing;
        return;
    }
    bool regular = false;
    if (!typeAndSize(fd, regular, m_size) || !regular) {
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
        if (done < size && m_size >= 0 && done >= m_size)
            break; // the rest of a short drawing: one read less to the file server
    }
    return done;
}

} // namespace blattwart::detail
