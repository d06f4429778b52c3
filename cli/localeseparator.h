// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace blattwart::cli {

// The list separator a spreadsheet of the user's locale expects in a csv file that it opens by
// a double-click. On Windows the one of the locale settings (Region, "List separator"), which
// Excel uses; where that is not one character it is told by the decimal separator, as on
// POSIX, where the locale is LC_ALL, LC_NUMERIC or LANG: ";" where the decimal separator is a
// comma (German, French), "," where it is a point.
char16_t localeListSeparator();

// The rule: the separator setting when it is one character a csv field can be split at, else
// ";" for a decimal comma and "," otherwise.
char16_t listSeparatorFor(const QString &listSeparatorSetting, const QString &decimalSeparator);

} // namespace blattwart::cli
