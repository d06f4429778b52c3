#include "recordformat.h"

namespace blattwart::cli {

namespace {

void appendUnicodeEscape(QByteArray &out, uint code)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[(code >> 4) & 0xF];
    out += hex[code & 0xF];
}

// Walks the UTF-8 form of text and hands every control character (C0, DEL and C1) to
// escape, every other byte to plain. In UTF-8 only ASCII bytes are below 0x80, and the C1
// characters are the pairs 0xC2 0x80 to 0xC2 0x9F.
template<typename Escape>
void appendEscaped(QByteArray &out, const QString &text, Escape escape)
{
    const QByteArray utf8 = text.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto byte = uchar(utf8.at(i));
        if (byte == 0xC2 && i + 1 < utf8.size() && uchar(utf8.at(i + 1)) <= 0x9F) {
            appendUnicodeEscape(out, uchar(utf8.at(++i)));
        } else if (!escape(out, byte)) {
            out += char(byte);
        }
    }
}

bool escapeControl(QByteArray &out, uchar byte)
{
    if (byte >= 0x20 && byte != 0x7F)
        return false;
    appendUnicodeEscape(out, byte);
    return true;
}

bool escapeForJson(QByteArray &out, uchar byte)
{
    switch (byte) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\b': out += "\\b"; return true;
    case '\f': out += "\\f"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default: return escapeControl(out, byte);
    }
}

bool needsCsvQuotes(const QString &text)
{
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

void appendJsonString(QByteArray &out, const QString &text)
{
    out += '"';
    appendEscaped(out, text, escapeForJson);
    out += '"';
}

void appendWithControlsEscaped(QByteArray &out, const QString &text)
{
    appendEscaped(out, text, escapeControl);
}

void appendCsvField(QByteArray &out, const QString &text)
{
    if (!needsCsvQuotes(text)) {
        out += text.toUtf8();
        return;
    }
    QByteArray utf8 = text.toUtf8();
    utf8.replace("\"", "\"\"");
    out += '"';
    out += utf8;
    out += '"';
}

} // namespace blattwart::cli
