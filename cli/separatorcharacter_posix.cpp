// SPDX-License-Identifier: MIT
#include "separatorcharacter.h"

#include <engine/filenames.h>

#include <QScopeGuard>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <locale.h>

namespace blattwart::cli {

// Decodes the argument's bytes in the locale the environment names and accepts them only if they
// make one UTF-16 code unit.
std::optional<QChar> singleCharacter(const QString &argument)
{
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (!user)
        return singleCodeUnit(argument);
    const auto freeUser = qScopeGuard([&] { ::freelocale(user); });
    if (std::strcmp(::nl_langinfo_l(CODESET, user), "ANSI_X3.4-1968") == 0)
        return singleCodeUnit(argument);
    const QByteArray bytes = nameToBytes(argument);
    if (bytes.isEmpty())
        return std::nullopt;
    // mbrtowc takes no locale argument; it decodes by the thread's current one.
    const locale_t before = ::uselocale(user); // this thread's only, and only for the call
    std::mbstate_t state {};
    wchar_t wide = 0;
    const std::size_t used = std::mbrtowc(&wide, bytes.constData(), std::size_t(bytes.size()), &state);
    ::uselocale(before);
    // Invalid or cut-off bytes return size_t(-1) or size_t(-2), which never equal the size; "ab"
    // returns 1, not 2.
    if (used != std::size_t(bytes.size()) || wide <= 0 || wide > 0xFFFF || QChar::isSurrogate(char32_t(wide)))
        return std::nullopt;
    return QChar(char16_t(wide));
}

} // namespace blattwart::cli
