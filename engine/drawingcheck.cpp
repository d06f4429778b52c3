#include "drawingcheck.h"

namespace blattwart {

QString DrawingPath(const QString &sFolder, const QString &sFileName, PathStyle)
{
    return sFolder + sFileName; // placeholder until the engine lands
}
bool FileExists(const QString &) { return false; }
CheckResult CheckDrawing(const QString &, const QString &, PathStyle) { return {}; }
QString ModelNameFilter(const QString &text) { return text; }

} // namespace blattwart
