// SPDX-License-Identifier: MIT
#include "support.h"

namespace blattwart::fuzz {

QString textFromBytes(const uint8_t *data, size_t size, bool utf16)
{
    QString text;
    if (!utf16) {
        text.reserve(qsizetype(size));
        for (size_t i = 0; i < size; ++i)
            text.append(QChar(char16_t(data[i])));
        return text;
    }
    // Two bytes make one character, low byte first: 0x41, 0x20 gives U+2041.
    text.reserve(qsizetype(size / 2));
    // Byte by byte: the fuzzer's buffer need not be aligned for 16-bit reads.
    for (size_t i = 0; i + 1 < size; i += 2)
        text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    return text;
}

bool isFilteredOut(QChar c)
{
    // The range starts at 60, so ":" (58) and ";" (59) pass.
    const char16_t u = c.unicode();
    return u == 10 || u == 13 || u == 32 || u == 33 || (u >= 60 && u <= 64);
}

QString escaped(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\' && c != u'"')
            out.append(c);
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out + u'"';
}

} // namespace blattwart::fuzz
