#include "text.h"

namespace blattwart {

QString fromWindows1252(const char *bytes, qsizetype size) { return QString::fromLatin1(bytes, size); }
QString upperCased(QString text) { return text; } // placeholder

} // namespace blattwart
