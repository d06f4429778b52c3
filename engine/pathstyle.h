// SPDX-License-Identifier: MIT
#pragma once

#include <QChar>

namespace blattwart {

// Paths come in two styles: drive letters with "\" (Windows) and one tree with "/" (POSIX).
// The program uses the native style; the rules of both are tested on every platform.
enum class PathStyle { Windows, Posix };

#ifdef Q_OS_WIN
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

constexpr QChar separator(PathStyle style)
{
    return style == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

} // namespace blattwart
