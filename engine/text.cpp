// SPDX-License-Identifier: MIT
#include "text.h"

#include <array>

namespace blattwart {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) keep their own value. Kept here rather than asking QStringDecoder, which
// knows this code page only on Qt builds with ICU.
constexpr std::array<char16_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

} // namespace

QString fromWindows1252(const char *bytes, qsizetype size)
{
    // Latin-1 is right for all but 32 byte values, and Qt converts it in wide steps.
    QString text = QString::fromLatin1(bytes, size);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte - 0x80u < 0x20u)
            out[i] = HighControlRange[byte - 0x80];
    }
    return text;
}

char16_t windows1252Character(uchar byte)
{
    return byte - 0x80u < 0x20u ? HighControlRange[byte - 0x80] : char16_t(byte);
}

QString upperCased(QString text)
{
    char16_t *p = reinterpret_cast<char16_t *>(text.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            if (c >= u'a' && c <= u'z')
                p[i] = char16_t(c - (u'a' - u'A'));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
            // A pair is one character; its capital stays a pair, so the length holds.
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, p[i + 1]));
            if (QChar::requiresSurrogates(upper)) {
                p[i] = QChar::highSurrogate(upper);
                p[i + 1] = QChar::lowSurrogate(upper);
            }
            ++i;
        } else {
            p[i] = QChar::toUpper(c);
        }
    }
    return text;
}

} // namespace blattwart
