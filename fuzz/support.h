// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace blattwart::fuzz {

// The fuzzer's bytes as text: one character per byte (Latin-1), or one per pair of bytes
// (UTF-16, low byte first; an odd last byte is dropped). UTF-16 reaches every 16-bit code,
// lone surrogates included.
QString textFromBytes(const uint8_t *data, size_t size, bool utf16);

// Whether the model-name filter removes c: LF, CR, space, "!" and the run "<" to "@"
// (":" and ";" stay).
bool isFilteredOut(QChar c);

// The text with everything outside printable ASCII written as \uXXXX, for failure messages.
QString escaped(const QString &text);

} // namespace blattwart::fuzz
