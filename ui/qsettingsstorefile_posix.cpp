// SPDX-License-Identifier: MIT
#include "qsettingsstorefile.h"

#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

// What stands in place of the file ("... , keine Datei").
QString kindInPlace(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("ein Ordner, keine Datei");
    if (S_ISFIFO(mode))
        return QStringLiteral("eine benannte Pipe (FIFO), keine Datei");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("ein Gerät, keine Datei");
    if (S_ISSOCK(mode))
        return QStringLiteral("ein Socket, keine Datei");
    return QStringLiteral("keine gewöhnliche Datei");
}

// What a link leads to ("eine Verknüpfung auf ...").
QString kindLinkedTo(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("eine Verknüpfung auf einen Ordner");
    if (S_ISFIFO(mode))
        return QStringLiteral("eine Verknüpfung auf eine benannte Pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("eine Verknüpfung auf ein Gerät");
    if (S_ISSOCK(mode))
        return QStringLiteral("eine Verknüpfung auf einen Socket");
    return QStringLiteral("eine Verknüpfung auf keine gewöhnliche Datei");
}

// error is an errno value; callers pass it on at once, before another call can overwrite it.
QString refusedText(int error)
{
    return QStringLiteral("kein Zugriff (") + systemErrorText(error) + QLatin1Char(')');
}

SettingsFileState other(QString problem)
{
    return {SettingsFileState::Kind::Other, 0, std::move(problem)};
}

} // namespace

SettingsFileState inspectSettingsFile(const QString &path)
{
    const QByteArray native = nameToBytes(path);
    struct stat own {};
    // lstat() looks at the link itself. With stat() alone a link whose target is missing would
    // give ENOENT like an empty path, count as Missing and be open to writing.
    if (::lstat(native.constData(), &own) != 0) {
        if (errno == ENOENT)
            return {};
        // Only ENOENT counts as Missing. Any other failure, such as a folder that may not be
        // searched, leaves unknown what is there, so the store must keep away.
        return other(refusedText(errno));
    }
    struct stat target = own;
    if (S_ISLNK(own.st_mode)) {
        // stat() follows the whole chain of links, so ENOENT here means a missing target, the link
        // itself having just been found.
        if (::stat(native.constData(), &target) != 0) {
            if (errno == ENOENT)
                return other(QStringLiteral("eine Verknüpfung, deren Ziel fehlt"));
            if (errno == ELOOP)
                return other(QStringLiteral("eine Verknüpfung im Kreis"));
            return other(refusedText(errno));
        }
        if (!S_ISREG(target.st_mode))
            return other(kindLinkedTo(target.st_mode));
    } else if (!S_ISREG(own.st_mode)) {
        return other(kindInPlace(own.st_mode));
    }
    // For a link this is the target's size; lstat() would have given the length of the path stored
    // in the link.
    return {SettingsFileState::Kind::File, qint64(target.st_size), {}};
}

SettingsFileContents readSettingsFile(const QString &path)
{
    SettingsFileContents contents;
    const SettingsFileState state = inspectSettingsFile(path);
    if (state.kind == SettingsFileState::Kind::Missing)
        return contents;
    // Set before anything can fail: a refused file counts as present, with problem set and bytes
    // empty.
    contents.present = true;
    if (state.kind == SettingsFileState::Kind::Other) {
        contents.problem = state.problem;
        return contents;
    }
    // O_NONBLOCK: should a FIFO or device have taken the file's place since the look, the open
    // returns at once, and the type of what was opened is asked before anything is read.
    const int fd = ::open(nameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file that vanished since the look also ends here, and is reported as a problem, not as
    // missing.
    if (fd < 0) {
        contents.problem = refusedText(errno);
        return contents;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so the answer holds for the very file that is read below.
    // If fstat() fails, st is still zeroed and the text is the general one.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        contents.problem = kindInPlace(st.st_mode);
    } else if (qint64(st.st_size) > MaxSettingsFileSize) {
        contents.problem = tooLargeText();
    } else {
        // One byte more than allowed tells a file that grew since the look.
        QByteArray bytes(MaxSettingsFileSize + 1, Qt::Uninitialized);
        qsizetype done = 0;
        // read() may deliver less than asked, so the pieces are gathered until end of file or a
        // full buffer. A file of exactly 65536 bytes leaves one byte free and passes; one of 70000
        // fills all 65537 and is refused below.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, std::size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            // What was read before the failure is dropped: bytes stays empty whenever problem is
            // set.
            if (n < 0) {
                contents.problem = QStringLiteral("nicht lesbar (") + systemErrorText(errno) + QLatin1Char(')');
                break;
            }
            if (n == 0)
                break;
            done += n;
        }
        if (contents.problem.isEmpty() && done > MaxSettingsFileSize)
            contents.problem = tooLargeText();
        if (contents.problem.isEmpty())
            contents.bytes = bytes.left(done);
    }
    ::close(fd);
    return contents;
}

bool mayWrite(const QString &path)
{
    // Also false for a path that does not exist, which is why whyNotWritten() first asks whether
    // the folder or file is there.
    return ::faccessat(AT_FDCWD, nameToBytes(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace blattwart::detail
