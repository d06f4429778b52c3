// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace blattwart::fuzz {

// Each check runs one engine function on bytes from the fuzzer (or from a corpus file) and
// returns an empty text when every property holds, else a description of the first that fails.
// The same checks run in the fuzz targets and, over the committed corpus, in the test suite.

// Byte 0 picks the path style (bit 0 set: Windows) and how the rest becomes the path
// (bit 1 set: UTF-16, else Latin-1).
QString checkBaseName(const uint8_t *data, size_t size);

// Byte 0 picks how the rest becomes text (bit 0 set: UTF-16, else Latin-1).
QString checkModelNameFilter(const uint8_t *data, size_t size);

// Byte 0 picks the path style of the base-name rule (bit 0 set: Windows), byte 1 the length n
// of the name source, the next n bytes are the name source (Windows-1252); the remaining bytes
// are the drawing, written to "fuzz.drw" in the existing folder `folder` and then checked.
QString checkDrawing(const QString &folder, const uint8_t *data, size_t size);

} // namespace blattwart::fuzz
