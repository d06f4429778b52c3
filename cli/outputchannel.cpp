// SPDX-License-Identifier: MIT
#include "outputchannel.h"

#include "consoleoutput.h" // on Windows only ever made

#include <engine/systemerror.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace blattwart::cli {

namespace {

#ifndef Q_OS_WIN
bool fileIsTerminal(std::FILE *file) { return ::isatty(::fileno(file)) != 0; }
#endif

} // namespace

StdioChannel::StdioChannel(std::FILE *file)
    : m_file(file)
#ifdef Q_OS_WIN
    , m_console(ConsoleOutput::of(file))
    , m_terminal(m_console != nullptr) // _isatty() says yes to NUL as well
#else
    , m_terminal(fileIsTerminal(file))
#endif
{
#ifdef Q_OS_WIN
    // The same bytes on every platform: in text mode every LF would become CR LF, and the CR LF
    // that ends a CSV record CR CR LF.
    _setmode(_fileno(file), _O_BINARY);
#endif
}

StdioChannel::~StdioChannel() = default;

void StdioChannel::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || bytes.isEmpty())
        return;
#ifdef Q_OS_WIN
    if (m_console) {
        m_error = m_console->write(bytes);
        return;
    }
#endif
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
    const bool done = m_replaces ? static_cast<QSaveFile *>(m_file.get())->commit() : m_file->flush();
    if (!done) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

} // namespace blattwart::cli
