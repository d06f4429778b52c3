// SPDX-License-Identifier: MIT
#include "outputchannel.h"

#include "consoleoutput.h" // only ever made on Windows

#include <unistd.h>

namespace blattwart::cli {

StdioChannel::StdioChannel(std::FILE *file)
    : m_file(file)
    , m_terminal(::isatty(::fileno(file)) != 0)
{
}

void StdioChannel::write(QByteArrayView bytes)
{
    if (!m_error.isEmpty() || bytes.isEmpty())
        return;
    writeToStream(bytes);
}

} // namespace blattwart::cli
