#include "folderlisting.h"

namespace blattwart {

bool naturalLess(const QString &a, const QString &b) { return a < b; } // placeholder
bool matchesDrawingPattern(const QString &fileName) { return fileName.contains(QLatin1String(".drw"), Qt::CaseInsensitive); }
QStringList listDrawings(const QString &) { return {}; }
QStringList listSubfolders(const QString &, bool) { return {}; }

} // namespace blattwart
