// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace blattwart {

// Bytes to characters by Windows-1252, one for one. The five bytes the code page leaves
// undefined become the characters of the same value.
QString fromWindows1252(const char *bytes, qsizetype size);

// The Windows-1252 character of one byte.
char16_t windows1252Character(uchar byte);

// Upper-cases each character by its simple mapping; the length never changes (ß stays ß).
QString upperCased(QString text);

} // namespace blattwart
