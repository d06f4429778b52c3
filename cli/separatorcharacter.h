// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace blattwart::cli {

// The one character that an argument (--separator C) is in the user's locale, or none. On
// POSIX its bytes must make exactly one character of the encoding of the locale's LC_CTYPE
// ($'\xff' is none in a UTF-8 locale); where that is plain ASCII (C, POSIX) or not installed, of
// UTF-8, as names are read. On Windows, which hands over UTF-16, one code unit that is no half
// of a pair. One file each: separatorcharacter_posix.cpp, separatorcharacter_win.cpp.
std::optional<QChar> singleCharacter(const QString &argument);

// One UTF-16 code unit that is no half of a pair, or none.
inline std::optional<QChar> singleCodeUnit(const QString &argument)
{
    if (argument.size() != 1 || argument.at(0).isSurrogate())
        return std::nullopt;
    return argument.at(0);
}

} // namespace blattwart::cli
