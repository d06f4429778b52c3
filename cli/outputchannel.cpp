#include "outputchannel.h"

#include <engine/systemerror.h>

#include <cerrno>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace blattwart::cli {

namespace {

bool fileIsTerminal(std::FILE *file)
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(file)) != 0;
#else
    return ::isatty(::fileno(file)) != 0;
#endif
}

} // namespace

StdioChannel::StdioChannel(std::FILE *file)
    : m_file(file)
    , m_terminal(fileIsTerminal(file))
{
#ifdef Q_OS_WIN
    // The same bytes on every platform: in text mode every LF would become CR LF, and the CR LF
    // that ends a CSV record CR CR LF.
    _setmode(_fileno(file), _O_BINARY);
#endif
}

void StdioChannel::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || bytes.isEmpty())
        return;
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
