// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace blattwart::detail {

// The path in the form that the wide Windows calls take: backslashes, and for an absolute path
// too long for MAX_PATH (260 characters) the extended form \\?\C:\... (\\?\UNC\server\share\...
// for a network path), which those calls take up to 32,767 characters long.
QString win32Path(const QString &path);

inline const wchar_t *wide(const QString &path) { return reinterpret_cast<const wchar_t *>(path.utf16()); }

} // namespace blattwart::detail
