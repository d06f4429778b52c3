// SPDX-License-Identifier: MIT
#include "systemerror.h"

#include <windows.h>

#include <cstring>

namespace blattwart {

QString systemErrorText(int error)
{
    // English where the system has it, else its own language; without the closing ".\r\n".
    wchar_t *buffer = nullptr;
    const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length = FormatMessageW(flags, nullptr, DWORD(error), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                  reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    if (length == 0)
        length = FormatMessageW(flags, nullptr, DWORD(error), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    if (length == 0)
        return QStringLiteral("Error %1").arg(error);
    QString text = QString::fromWCharArray(buffer, int(length)).trimmed();
    LocalFree(buffer);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString cLibraryErrorText(int error)
{
    // The C runtime's texts are English.
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace blattwart
