// SPDX-License-Identifier: MIT
#pragma once

// Readable failure messages for the project's types: gtest finds these by argument lookup.
// Every test program includes this one header rather than writing its own.

#include <engine/drawingcheck.h>
#include <engine/pathstyle.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Printable ASCII as it stands, every other code unit as \uXXXX: a failure shows exactly which
// code units differ (an "ä" from a "a" and U+0308, a lone surrogate, a C1 control character).
inline void PrintTo(const QString &text, std::ostream *os)
{
    static const char hex[] = "0123456789abcdef";
    *os << '"';
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x20 && unit < 0x7F) {
            *os << char(unit);
            continue;
        }
        *os << "\\u" << hex[(unit >> 12) & 0xF] << hex[(unit >> 8) & 0xF] << hex[(unit >> 4) & 0xF]
            << hex[unit & 0xF];
    }
    *os << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(texts.at(i), os);
    }
    *os << '}';
}

namespace blattwart {

inline void PrintTo(PathStyle style, std::ostream *os)
{
    *os << (style == PathStyle::Windows ? "Windows" : "Posix");
}

inline void PrintTo(CheckVerdict verdict, std::ostream *os)
{
    switch (verdict) {
    case CheckVerdict::Skipped: *os << "Skipped"; return;
    case CheckVerdict::Match: *os << "Match"; return;
    case CheckVerdict::Mismatch: *os << "Mismatch"; return;
    case CheckVerdict::Unreadable: *os << "Unreadable"; return;
    }
    *os << int(verdict);
}

} // namespace blattwart
