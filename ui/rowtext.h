// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace blattwart {

// text as one line of a list row: every control character (U+0000 to U+001F and DEL) becomes
// its visible sign from the Control Pictures block ("a\nb" shows as "a␊b"), and the line and
// paragraph separators, which a row would break at, become the sign for a new line ("␤"). A
// row keeps one line whatever a file name holds, and two names never look alike for it.
QString oneLineText(const QString &text);

} // namespace blattwart
