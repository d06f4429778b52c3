// SPDX-License-Identifier: MIT
#include "settingstext.h"

namespace blattwart::settingstext {

// Supplies "\n" and no ANSI decoding, which leaves decode to fall back on Windows-1252.
QString platformLineEnd()
{
    return QStringLiteral("\n");
}

std::optional<QString> decodedInAnsiCodePage(QByteArrayView)
{
    return std::nullopt;
}

} // namespace blattwart::settingstext
