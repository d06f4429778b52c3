// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>

namespace blattwart {

// Writes text whole to standard output or error (startargs_posix.cpp, _win.cpp); on Windows,
// where the window program has no console of its own, to the console of the program that
// started it, when there is one.
void writeStartText(std::FILE *stream, const QString &text);

} // namespace blattwart
