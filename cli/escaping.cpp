// SPDX-License-Identifier: MIT
#include "escaping.h"

#include <engine/pathstyle.h>

namespace blattwart::cli {

namespace {

void appendUnicodeEscape(QByteArray &out, uint code)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[(code >> 4) & 0xF];
    out += hex[code & 0xF];
}

// Walks the bytes (UTF-8, or a file name's own bytes) and hands every control character (C0,
// DEL and C1) and every byte that the escape function claims to it; the runs in between are
// appended as they are. In UTF-8 only ASCII bytes are below 0x80, and the C1 characters are
// 0xC2 0x80 to 0xC2 0x9F; a file name's byte that is no UTF-8 goes out unchanged.
template<typename Escape>
void appendEscaped(QByteArray &out, QByteArrayView text, Escape escape)
{
    const char *const bytes = text.data();
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = uchar(bytes[i]);
        // 0xC2 in front of anything but 0x80 to 0x9F is no C1 character (a Latin-1 Â, say).
        const bool c1 = byte == 0xC2 && i + 1 < size && uchar(bytes[i + 1]) >= 0x80 && uchar(bytes[i + 1]) <= 0x9F;
        if (!c1 && byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\')
            continue;
        const QByteArrayView run(bytes + runStart, i - runStart);
        if (c1) {
            out += run;
            appendUnicodeEscape(out, uchar(bytes[++i]));
        } else if (!escape(out, byte, run, QByteArrayView(bytes + i + 1, size - i - 1))) {
            continue; // a quote or backslash that the format leaves as it is
        }
        runStart = i + 1;
    }
    out += QByteArrayView(bytes + runStart, size - runStart);
}

// Appends run, then byte escaped; false (and nothing appended) when byte stays as it is.
bool escapeControl(QByteArray &out, uchar byte, QByteArrayView run)
{
    if (byte >= 0x20 && byte != 0x7F)
        return false;
    out += run;
    appendUnicodeEscape(out, byte);
    return true;
}

// Whether text starts with what follows the backslash of a \uXXXX escape.
bool startsLikeAnEscape(QByteArrayView text)
{
    if (text.size() < 5 || text.at(0) != 'u')
        return false;
    for (qsizetype i = 1; i < 5; ++i) {
        const char c = text.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// The controls, and the backslash that starts an escape, so that two names never print alike.
// On Windows the backslash is the separator, which no name holds: it stays as it is (the paths
// read as Windows paths), except in front of what reads as an escape ("\u0007" stays apart
// from the control character it spells).
bool escapeForText(QByteArray &out, uchar byte, QByteArrayView run, QByteArrayView after)
{
    const bool escapeBackslash = NativePathStyle == PathStyle::Posix || startsLikeAnEscape(after);
    if (byte == '\\' && escapeBackslash) {
        out += run;
        out += "\\\\";
        return true;
    }
    return escapeControl(out, byte, run);
}

bool escapeForJson(QByteArray &out, uchar byte, QByteArrayView run, QByteArrayView)
{
    const char *escaped = nullptr;
    switch (byte) {
    case '"': escaped = "\\\""; break;
    case '\\': escaped = "\\\\"; break;
    case '\b': escaped = "\\b"; break;
    case '\f': escaped = "\\f"; break;
    case '\n': escaped = "\\n"; break;
    case '\r': escaped = "\\r"; break;
    case '\t': escaped = "\\t"; break;
    default: return escapeControl(out, byte, run);
    }
    out += run;
    out += escaped;
    return true;
}

bool needsCsvQuotes(QStringView text, char16_t separator)
{
    for (const QChar c : text)
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

bool readsAsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

} // namespace

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    appendEscaped(out, text.toUtf8(), escapeForJson);
    out += '"';
}

void appendTextEscaped(QByteArray &out, QByteArrayView bytes)
{
    appendEscaped(out, bytes, escapeForText);
}

void appendTextEscaped(QByteArray &out, const QString &text)
{
    appendTextEscaped(out, QByteArrayView(text.toUtf8()));
}

void appendCsvField(QByteArray &out, const QString &text, const CsvStyle &style)
{
    const bool formula = style.spreadsheet && readsAsFormula(text);
    if (!style.spreadsheet && !needsCsvQuotes(text, style.separator)) {
        out += text.toUtf8();
        return;
    }
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    out += '"';
    if (formula)
        out += '\'';
    out += quoted.toUtf8();
    out += '"';
}

} // namespace blattwart::cli
