// SPDX-License-Identifier: MIT
#include "localeseparator.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QLocale>
#endif

namespace blattwart::cli {

namespace {

#ifdef Q_OS_WIN
QString localeSetting(LCTYPE setting)
{
    // The returned length counts the closing NUL: 1 is an empty setting, 0 a failure, such as a
    // value too long for the 16 units. Both give an empty text.
    wchar_t value[16] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, setting, value, int(std::size(value)));
    return length > 1 ? QString::fromWCharArray(value, length - 1) : QString();
}
#endif

} // namespace

char16_t listSeparatorFor(const QString &listSeparatorSetting, const QString &decimalSeparator)
{
    // A setting of ";" is returned as it is. One of two characters, a quote, a line end or a blank
    // falls through to the decimal separator.
    if (listSeparatorSetting.size() == 1) {
        const char16_t c = listSeparatorSetting.at(0).unicode();
        if (c != u'"' && c != u'\r' && c != u'\n' && c != u' ')
            return c;
    }
    return decimalSeparator == QLatin1String(",") ? u';' : u',';
}

char16_t localeListSeparator()
{
#ifdef Q_OS_WIN
    return listSeparatorFor(localeSetting(LOCALE_SLIST), localeSetting(LOCALE_SDECIMAL));
#else
    return listSeparatorFor(QString(), QLocale::system().decimalPoint());
#endif
}

} // namespace blattwart::cli
