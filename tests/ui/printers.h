/*
 * Lets GoogleTest print Qt strings in quotes, string lists as {"a", "b"} and a PathStyle by name;
 * each overload stands in its type's own namespace, where argument-dependent lookup finds it.
 */
#pragma once

#include <engine/pathstyle.h>

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for Qt's texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : "") << '"' << texts.at(i).toStdString() << '"';
    *os << '}';
}

namespace blattwart {
inline void PrintTo(PathStyle style, std::ostream *os)
{
    *os << (style == PathStyle::Windows ? "Windows" : "Posix");
}
} // namespace blattwart
