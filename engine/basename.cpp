#include "basename.h"

namespace blattwart {

QString Zerlege(const QString &Pfad, PathStyle) { return Pfad; } // placeholder

} // namespace blattwart
