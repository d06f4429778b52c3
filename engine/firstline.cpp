// SPDX-License-Identifier: MIT
#include "firstline.h"
#include "drawingfile.h"
#include "text.h"

#include <QVarLengthArray>

#include <cstring>

namespace blattwart::detail {

// Reads the head of a drawing into a stack buffer, which moves to the heap past 1024 bytes, and
// decodes what stands before its first CR.
std::optional<QString> ReadFirstLine(DrawingFile &drawing, qsizetype maxChars)
{
    QVarLengthArray<char, 1024> bytes(maxChars);
    const qsizetype read = drawing.readFromStart(bytes.data(), maxChars);
    if (read < 0)
        return std::nullopt;
    const void *cr = read > 0 ? std::memchr(bytes.data(), '\r', std::size_t(read)) : nullptr;
    // With "AB\r\n" read, the CR lies at offset 2, so length is 2.
    const qsizetype length = cr ? static_cast<const char *>(cr) - bytes.data() : read;
    return fromWindows1252(bytes.data(), length);
}

} // namespace blattwart::detail
