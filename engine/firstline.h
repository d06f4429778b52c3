// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace blattwart::detail {

class DrawingFile;

// The first line of an opened drawing: its bytes from the start up to the byte before the
// first CR (the whole file if it holds none), one Windows-1252 character per byte; a LF is an
// ordinary character. At most maxChars characters are read (in as few reads as the file system
// allows, usually one): the check needs no more, however long the line or the file. Empty for an empty file; nullopt on a read error.
std::optional<QString> ReadFirstLine(DrawingFile &drawing, qsizetype maxChars);

} // namespace blattwart::detail
