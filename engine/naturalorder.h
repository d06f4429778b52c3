#pragma once

#include <QString>

#include <string>

namespace blattwart::detail {

// A text whose plain code-unit order is the primary order of naturalLess: each character other
// than a digit becomes its folded form (one or two code units: the small base letter for the
// code page's letters, so "Ä" gives "a" and "ß" gives "ss", else the case-folded code); each run
// of digits becomes "0", its number of significant digits in two code units, then those digits.
QString naturalSortKey(QStringView name);

// Appends the sort key of name to key.
void appendNaturalSortKey(QStringView name, std::u16string &key);

} // namespace blattwart::detail
