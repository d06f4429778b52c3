// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace blattwart {

// The system's text for an error number (errno on POSIX, GetLastError() on Windows), in English
// whatever the user's locale, so that logs and scripts read the same everywhere: "No such file
// or directory", "Permission denied". Safe to call from any thread.
QString systemErrorText(int error);

// The same for an errno value of the C library (its file and stream calls), on every platform.
QString cLibraryErrorText(int error);

// The text for a file that is there but is no regular file (a FIFO, a socket, a device).
inline QString notARegularFileText() { return QStringLiteral("Not a regular file"); }

} // namespace blattwart
