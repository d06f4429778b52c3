// SPDX-License-Identifier: MIT
#include "outputchannel.h"

#include "consoleoutput.h"

#include <fcntl.h>
#include <io.h>

namespace blattwart::cli {

StdioChannel::StdioChannel(std::FILE *file)
    : m_file(file)
    , m_console(ConsoleOutput::of(file))
    , m_terminal(m_console != nullptr) // _isatty() says yes to NUL as well
{
    // The same bytes on every platform: in text mode every LF would become CR LF, and the CR LF
    // that ends a CSV record CR CR LF.
    _setmode(_fileno(file), _O_BINARY);
}

void StdioChannel::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || bytes.isEmpty())
        return;
    if (m_console) {
        m_error = m_console->write(bytes);
        return;
    }
    writeToStream(bytes);
}

} // namespace blattwart::cli
