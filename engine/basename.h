// SPDX-License-Identifier: MIT
#pragma once

#include "pathstyle.h"

#include <QString>

namespace blattwart {

// The base name of a file name or path: without drive prefix (Windows style only), folder and
// every extension. A last component that begins with a dot is cut whole and the scan goes on
// into the folder name, so "C:\dir\.drw" gives "dir\".
QString Zerlege(const QString &Pfad, PathStyle style = NativePathStyle);

} // namespace blattwart
