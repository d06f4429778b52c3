// SPDX-License-Identifier: MIT
#include "localeseparator.h"

namespace blattwart::cli {

// Picks the csv list separator: a one-character setting wins unless it is a quote, CR, LF or
// space; otherwise the decimal separator decides.
char16_t listSeparatorFor(const QString &listSeparatorSetting, const QString &decimalSeparator)
{
    if (listSeparatorSetting.size() == 1) {
        const char16_t c = listSeparatorSetting.at(0).unicode();
        if (c != u'"' && c != u'\r' && c != u'\n' && c != u' ')
            return c;
    }
    return decimalSeparator == QLatin1String(",") ? u';' : u',';
}

} // namespace blattwart::cli
