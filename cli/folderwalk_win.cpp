// SPDX-License-Identifier: MIT
#include "folderwalk.h"

#include <engine/pathprobe.h>

namespace blattwart::cli {

// Windows opens every path with the long-path prefix (engine/win32path.h).

PathProbe probeAtAnyDepth(const QString &given, const QString &) { return probePath(given); }

CheckResult checkDrawingAtAnyDepth(const QString &path) { return CheckDrawing(path, path); }

} // namespace blattwart::cli
