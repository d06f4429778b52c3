// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

namespace blattwart {

// The images drawn from the program's own SVGs at build time, at the display scales 1x to 4x
// (name.png, name@2x.png, ...), kept in its resources.
inline constexpr int BuiltImageScales = 4;

// Read as PNG by name: asked to guess the format, Qt loads every image-format plugin installed
// (SVG, JPEG, GIF, ICO and the libraries behind them) to ask each whether it reads the file, a
// few milliseconds of every start. Safe on any thread (the resources are registered under
// Qt's lock).
QImage builtImage(const QString &name, int scale);

} // namespace blattwart
