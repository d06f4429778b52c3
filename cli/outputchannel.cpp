// SPDX-License-Identifier: MIT
#include "outputchannel.h"

#include "consoleoutput.h" // only ever made on Windows

#include <engine/systemerror.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace blattwart::cli {

// Carries the program's output to a standard stream or to the file that -o names. A failure is
// kept as text, and the flushes and file writes after it do nothing, so the first reason is the
// one reported. A FileChannel opens its file when it is made; openError() tells whether that
// worked, and commit() has to follow the last write.
StdioChannel::~StdioChannel() = default;

void StdioChannel::writeToStream(QByteArrayView bytes)
{
    if (std::fwrite(bytes.data(), 1, size_t(bytes.size()), m_file) != size_t(bytes.size()))
        noteFailure();
}

void StdioChannel::flush()
{
    if (m_error.isEmpty() && std::fflush(m_file) != 0)
        noteFailure();
}

void StdioChannel::noteFailure()
{
    // Read first, before another call can change errno. If it is 0 a general text is used, because
    // an empty m_error would mean success.
    const int error = errno;
    m_error = error != 0 ? cLibraryErrorText(error) : QStringLiteral("write error");
}

} // namespace blattwart::cli

namespace blattwart::cli {

FileChannel::FileChannel(const QString &fileName)
{
    // Through a link, what it leads to.
    const QFileInfo target(fileName);
    if (target.isDir()) {
        // m_file stays null here, which is why the other methods test m_openError before they use
        // it.
        m_openError = cLibraryErrorText(EISDIR);
        return;
    }
    m_replaces = !target.exists() || target.isFile();
    if (m_replaces)
        m_file = std::make_unique<QSaveFile>(fileName);
    else
        m_file = std::make_unique<QFile>(fileName); // a FIFO or a device: never replaced
    if (!m_file->open(QIODevice::WriteOnly))
        m_openError = m_file->errorString();
}

FileChannel::~FileChannel() = default; // uncommitted: the temporary file goes, the old one stays

void FileChannel::write(QByteArrayView bytes)
{
    if (!m_openError.isEmpty() || !m_error.isEmpty() || bytes.isEmpty())
        return;
    if (m_file->write(bytes.data(), bytes.size()) != bytes.size())
        m_error = m_file->errorString();
}

void FileChannel::flush()
{
    if (m_openError.isEmpty() && m_error.isEmpty() && !m_file->flush())
        m_error = m_file->errorString();
}

bool FileChannel::commit()
{
    if (!m_openError.isEmpty() || !m_error.isEmpty())
        return false;
    // The cast holds because m_replaces is true exactly when the constructor made a QSaveFile. A
    // FIFO or device has nothing to put in place and is only flushed.
    const bool done = m_replaces ? static_cast<QSaveFile *>(m_file.get())->commit() : m_file->flush();
    if (!done) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

} // namespace blattwart::cli
