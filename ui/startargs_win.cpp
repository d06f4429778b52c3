// SPDX-License-Identifier: MIT
#include "startargs.h"
#include "starttext.h"

#include <string>

#include <windows.h>
#include <shellapi.h>

namespace blattwart {

void writeStartText(std::FILE *stream, const QString &text)
{
    // A window program has standard handles only where its starter gave it some (a redirection,
    // a pipe); otherwise the text goes to the console of the program that started it, if any.
    HANDLE handle = ::GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        static const HANDLE console = ::AttachConsole(ATTACH_PARENT_PROCESS)
            ? ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr)
            : INVALID_HANDLE_VALUE;
        handle = console;
    }
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    DWORD mode = 0;
    if (::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdWString();
        ::WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
    } else {
        // Into a file or a pipe: the bytes as UTF-8.
        const QByteArray bytes = text.toUtf8();
        ::WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
    }
}

void fillClosedStandardDescriptors()
{
    // A closed standard handle is no number another file can take.
}

QStringList startArguments(int, char *[])
{
    QStringList arguments;
    int count = 0;
    if (wchar_t **wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.append(QString::fromWCharArray(wide[i]));
        ::LocalFree(wide);
    }
    return arguments;
}

} // namespace blattwart
