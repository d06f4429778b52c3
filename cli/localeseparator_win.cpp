// SPDX-License-Identifier: MIT
#include "localeseparator.h"

#include <iterator>

#include <windows.h>

namespace blattwart::cli {

namespace {

// Reads the user's list and decimal separators from Windows and hands both to the shared rule; a
// lookup that fails gives an empty text.
QString localeSetting(LCTYPE setting)
{
    wchar_t value[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, setting, value, int(std::size(value)));
    // The length counts the closing NUL: 1 is an empty value, 0 a failure.
    return length > 1 ? QString::fromWCharArray(value, length - 1) : QString();
}

} // namespace

char16_t localeListSeparator()
{
    return listSeparatorFor(localeSetting(LOCALE_SLIST), localeSetting(LOCALE_SDECIMAL));
}

} // namespace blattwart::cli
