// SPDX-License-Identifier: MIT
#include "filenames.h"
#include "text.h"

namespace blattwart {

namespace {

constexpr char16_t keptByteBase = 0xDC00;

bool isKeptByte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

bool isContinuation(uchar byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at bytes[i] (which is not ASCII) and its code
// point, or 0 when the bytes there are no such sequence: a stray continuation byte, a cut or
// overlong sequence, an encoded surrogate, or a code beyond U+10FFFF.
int sequenceAt(const uchar *bytes, qsizetype size, qsizetype i, char32_t &code)
{
    const uchar lead = bytes[i];
    int length = 0;
    uchar low = 0x80; // the range of the second byte, narrowed for some lead bytes
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong below
        else if (lead == 0xED)
            high = 0x9F; // U+D800 to U+DFFF above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF above
    } else {
        return 0;
    }
    if (i + length > size)
        return 0;
    if (bytes[i + 1] < low || bytes[i + 1] > high)
        return 0;
    code = (code << 6) | (bytes[i + 1] & 0x3F);
    for (int k = 2; k < length; ++k) {
        if (!isContinuation(bytes[i + k]))
            return 0;
        code = (code << 6) | (bytes[i + k] & 0x3F);
    }
    return length;
}

// Writes the UTF-8 form of code at out; returns the position after it.
char *putUtf8(char *out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QString nameFromBytes(QByteArrayView bytes)
{
    // Most names are plain ASCII; Qt converts those in wide steps.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const uchar byte = data[i];
        if (byte < 0x80) {
            text += QChar(byte);
            ++i;
            continue;
        }
        char32_t code = 0;
        const int length = sequenceAt(data, size, i, code);
        if (length == 0) {
            text += QChar(char16_t(keptByteBase + byte));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(code)) {
            text += QChar(QChar::highSurrogate(code));
            text += QChar(QChar::lowSurrogate(code));
        } else {
            text += QChar(char16_t(code));
        }
        i += length;
    }
    return text;
}

QByteArray nameToBytes(QStringView name)
{
    const qsizetype size = name.size();
    const char16_t *text = name.utf16();
    qsizetype ascii = 0;
    while (ascii < size && text[ascii] < 0x80)
        ++ascii;
    if (ascii == size)
        return name.toLatin1(); // most names; Qt converts those in wide steps
    // At most three bytes for each code unit (a pair of them gives four).
    QByteArray bytes(size * 3, Qt::Uninitialized);
    char *const start = bytes.data();
    char *out = start;
    for (qsizetype i = 0; i < ascii; ++i)
        *out++ = char(text[i]);
    for (qsizetype i = ascii; i < size; ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(text[i + 1])) {
            out = putUtf8(out, QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else if (isKeptByte(c)) {
            *out++ = char(c - keptByteBase);
        } else if (QChar::isSurrogate(c)) {
            out = putUtf8(out, QChar::ReplacementCharacter);
        } else {
            out = putUtf8(out, c);
        }
    }
    bytes.truncate(out - start);
    return bytes;
}

QString shownName(const QString &name)
{
    if (!holdsKeptBytes(name))
        return name;
    QString shown = name;
    char16_t *p = reinterpret_cast<char16_t *>(shown.data());
    const qsizetype size = shown.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (QChar::isHighSurrogate(p[i]) && i + 1 < size && QChar::isLowSurrogate(p[i + 1])) {
            ++i; // a pair is one character, never a kept byte
        } else if (isKeptByte(p[i])) {
            p[i] = windows1252Character(uchar(p[i] - keptByteBase));
        }
    }
    return shown;
}

bool holdsKeptBytes(QStringView name)
{
    const qsizetype size = name.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;
        else if (isKeptByte(c))
            return true;
    }
    return false;
}

} // namespace blattwart
