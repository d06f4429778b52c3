// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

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

    explicit DrawingFile(const QString &path);
#ifndef Q_OS_WIN
    // The file name in the folder open as folderFd: no path is looked up in front of it, so a
    // drawing deeper than the longest path the system takes opens too.
    DrawingFile(int folderFd, const QString &name);
#endif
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
#ifndef Q_OS_WIN
    void open(int folderFd, const QByteArray &native);
#endif

    State m_state = State::Missing;
    qint64 m_size = -1; // as the open found it; -1 when not known
    QString m_reason;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace blattwart::detail
