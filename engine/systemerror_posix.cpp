// SPDX-License-Identifier: MIT
#include "systemerror.h"

#include <cstring>
#include <locale.h>

namespace blattwart {

QString systemErrorText(int error)
{
    // The "C" locale's texts are the English ones; the user's locale may be set by Qt.
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const char *text = english ? ::strerror_l(error, english) : nullptr;
    if (!text)
        return QStringLiteral("Error %1").arg(error);
    return QString::fromUtf8(text);
}

QString cLibraryErrorText(int error) { return systemErrorText(error); }

} // namespace blattwart
