#pragma once

#include <QString>

namespace blattwart::detail {

// A text whose plain code-unit order is the primary order of naturalLess: each character other
// than a digit becomes its case-folded code; each run of digits becomes "0", its number of
// significant digits in two code units, then those digits.
QString naturalSortKey(QStringView name);

} // namespace blattwart::detail
