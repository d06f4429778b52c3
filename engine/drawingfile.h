// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>

namespace blattwart::detail {

// One drawing opened read-only for the length of a check, on the platform's own file calls
// (QFile costs about twice as much per file). Opening comes first and the length query only
// when it fails, which saves a path lookup per drawing. Never creates, writes or truncates; a
// FIFO or device is opened without blocking and never read.
class DrawingFile final {
public:
    enum class State {
        Missing,    // there is no file at the path (nor a folder on the way to it)
        Unreadable, // there is something, but no regular file that could be opened for reading,
                    // or the system cannot tell whether there is (a folder that cannot be entered)
        Exhausted,  // the system stayed out of file handles or memory while the open waited
        Open,
    };

    // A path of any length: on POSIX a drawing deeper than the longest path the system takes is
    // opened relative to its folder, opened in steps; Windows takes every path with the
    // long-path prefix.
    explicit DrawingFile(const QString &path);
    ~DrawingFile();
    Q_DISABLE_COPY_MOVE(DrawingFile)

    State state() const { return m_state; }
    // Why the drawing is missing or unreadable, or why the last read failed.
    const QString &reason() const { return m_reason; }

    // Reads up to size bytes from the start of the file into buffer, in one read call unless
    // the system returns less. The number of bytes read, fewer only at the end of the file;
    // -1 on a read error, with its reason.
    qsizetype readFromStart(char *buffer, qsizetype size);

private:
    State m_state = State::Missing;
    qint64 m_size = -1; // as the open found it; -1 when not known
    QString m_reason;
    std::intptr_t m_handle = 0; // while Open: the file's descriptor (POSIX) or HANDLE (Windows)
};

// What readRegularFile found at a path.
struct RegularFileRead {
    enum class Outcome {
        Read,       // bytes holds the whole file
        Refused,    // nothing could be opened there (nothing is there, or no access); reason tells why
        NotAFile,   // what was opened is no regular file and was never read; kind tells what it is
        TooLarge,   // the file holds more than the bytes asked for at most
        Unreadable, // a read failed; reason tells why
    };
    enum class Kind { Folder, Fifo, Device, Socket, Other }; // of what is no regular file
    Outcome outcome = Outcome::Refused;
    Kind kind = Kind::Other;
    QByteArray bytes;
    QString reason;
};

// The bytes of the regular file at path (or the one its links lead to) when it holds at most
// maxBytes. Opened read-only without ever blocking: a FIFO or device in its place opens at once
// and is never read, nor is a file that grew beyond maxBytes while it was read.
RegularFileRead readRegularFile(const QString &path, qint64 maxBytes);

// For readRegularFile's platform files: up to maxBytes + 1 bytes of a file open for reading into
// result (one byte more than allowed tells a file that grew). readSome(buffer, size, reason)
// reads at most size bytes at the file's position: how many, 0 at its end, -1 with why.
using ReadSome = std::function<qsizetype(char *buffer, qsizetype size, QString &reason)>;
void readUpTo(qint64 maxBytes, RegularFileRead &result, const ReadSome &readSome);

} // namespace blattwart::detail
