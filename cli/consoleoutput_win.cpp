// SPDX-License-Identifier: MIT
#include "consoleoutput.h"

#include <engine/systemerror.h>

#include <io.h>
#include <windows.h>

namespace blattwart::cli {

namespace {

// WriteConsoleW takes a limited buffer at a time on older consoles.
constexpr qsizetype writeStep = 8192;

} // namespace

std::unique_ptr<ConsoleOutput> ConsoleOutput::of(std::FILE *file)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    DWORD mode = 0;
    // Only a console has a console mode: a file, a pipe and NUL have none.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return nullptr;
    return std::unique_ptr<ConsoleOutput>(new ConsoleOutput(handle));
}

ConsoleOutput::ConsoleOutput(void *handle)
    : m_handle(handle)
{
}

QString ConsoleOutput::write(QByteArrayView utf8)
{
    const QString text = m_decoder(utf8);
    for (qsizetype done = 0; done < text.size();) {
        const auto step = DWORD(qMin(writeStep, text.size() - done));
        DWORD written = 0;
        if (!WriteConsoleW(m_handle, text.utf16() + done, step, &written, nullptr) || written == 0)
            return systemErrorText(int(GetLastError()));
        done += written;
    }
    return {};
}

} // namespace blattwart::cli
