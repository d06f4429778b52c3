// SPDX-License-Identifier: MIT
#include "localeseparator.h"

#include <QLocale>

namespace blattwart::cli {

// Passes an empty setting, so the system locale's decimal point alone decides.
char16_t localeListSeparator()
{
    return listSeparatorFor(QString(), QLocale::system().decimalPoint());
}

} // namespace blattwart::cli
