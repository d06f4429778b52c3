// SPDX-License-Identifier: MIT
#include "settingstext.h"

namespace blattwart::settingstext {

// Supplies "\r\n" and decodes by the system code page, accepting only bytes that convert back
// unchanged.
QString platformLineEnd()
{
    return QStringLiteral("\r\n");
}

std::optional<QString> decodedInAnsiCodePage(QByteArrayView bytes)
{
    return decodedExactly(QStringConverter::System, bytes);
}

} // namespace blattwart::settingstext
