#include "escaping.h"

namespace blattwart::cli {

namespace {

void appendUnicodeEscape(QByteArray &out, uint code)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[(code >> 4) & 0xF];
    out += hex[code & 0xF];
}

// Walks the UTF-8 form of text and hands every control character (C0, DEL and C1) and every
// byte that the escape function claims to it; the runs in between are appended as they are.
// In UTF-8 only ASCII bytes are below 0x80, and the C1 characters are 0xC2 0x80 to 0xC2 0x9F.
template<typename Escape>
void appendEscaped(QByteArray &out, const QString &text, Escape escape)
{
    const QByteArray utf8 = text.toUtf8();
    const char *const bytes = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = uchar(bytes[i]);
        const bool c1 = byte == 0xC2 && i + 1 < size && uchar(bytes[i + 1]) <= 0x9F;
        if (!c1 && byte >= 0x20 && byte != 0x7F && byte != '"' && byte != '\\')
            continue;
        const QByteArrayView run(bytes + runStart, i - runStart);
        if (c1) {
            out += run;
            appendUnicodeEscape(out, uchar(bytes[++i]));
        } else if (!escape(out, byte, run)) {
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

bool escapeForJson(QByteArray &out, uchar byte, QByteArrayView run)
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
