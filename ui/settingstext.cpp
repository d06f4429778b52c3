// SPDX-License-Identifier: MIT
#include "settingstext.h"

#include <engine/filenames.h>
#include <engine/text.h>

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace blattwart::settingstext {

namespace {

// Reads INI text from bytes, edits it and turns it back into bytes. decode tries the byte-order
// marks, strict UTF-8, the ANSI code page and then Windows-1252, and keeps its choice in the
// Document, from which encode picks the way back. Lookups and edits work by position: linesOf cuts
// the text into offsets, parse classifies one line, and rawValue and withValues use the results.
// withValues escapes the values it is given, whereas rawValue returns text that is still escaped
// and has to go through unescapedValue.
const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LEMark("\xFF\xFE");
const QByteArray Utf16BEMark("\xFE\xFF");

// Reverses windows1252Character through a table built on first use. A character outside the table
// becomes "?" and sets lost, which is not reset here, so the caller must start it at false.
QByteArray toWindows1252(const QString &text, bool *lost = nullptr)
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        for (int byte = 0; byte < 256; ++byte)
            table.insert(windows1252Character(uchar(byte)), char(byte));
        return table;
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto found = bytes.constFind(c.unicode());
        if (found == bytes.constEnd()) {
            if (lost)
                *lost = true;
            out += '?';
        } else {
            out += *found;
        }
    }
    return out;
}

// Null stands for Windows1252 alone and sends encode and canEncode to the table instead of a Qt
// converter.
std::optional<QStringConverter::Encoding> converterOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return QStringConverter::Utf8;
    case Encoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case Encoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case Encoding::Ansi:
        return QStringConverter::System;
    case Encoding::Windows1252:
        break;
    }
    return std::nullopt;
}

QByteArray markOf(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8Bom:
        return Utf8Mark;
    case Encoding::Utf16LE:
        return Utf16LEMark;
    case Encoding::Utf16BE:
        return Utf16BEMark;
    default:
        return {};
    }
}

bool holdsControlCharacter(const QString &value)
{
    return std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// One line of the text: where its contents start and end (before its line end), and where
// the next line starts.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

// "a=1\r\nb" gives the lines (0, 3, 5) and (5, 6, 6) as start, end and next. A final line end adds
// no empty line after it, and an empty text has no lines.
QList<Line> linesOf(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        Line line;
        line.start = start;
        if (feed < 0) {
            // Only a last line without a line end has next equal to end; withValues tests for that
            // before it inserts after the line.
            line.end = line.next = text.size();
        } else {
            // Without the check against start, an empty line would look at a character before its
            // own start.
            line.end = feed > start && text.at(feed - 1) == QLatin1Char('\r') ? feed - 1 : feed;
            line.next = feed + 1;
        }
        lines.append(line);
        start = line.next;
    }
    return lines;
}

// What a line is to the INI form: a group's header, an entry, or neither (blank, comment).
struct Parsed {
    enum class Kind { Other, Header, Entry } kind = Kind::Other;
    QString name;             // of the group, or of the entry's key
    qsizetype valueStart = 0; // Entry: where the value starts in the text (blanks after "=" skipped)
};

// Names lose the blanks around them but are neither unescaped nor changed in case, so callers have
// to match them exactly as the file spells them.
Parsed parse(const QString &text, const Line &line)
{
    Parsed parsed;
    const QStringView contents = QStringView(text).sliced(line.start, line.end - line.start);
    const QStringView trimmed = contents.trimmed();
    // One character cannot be both brackets, so the trimmed text holds at least two and the length
    // below cannot be negative. Headers are tested before "=", which makes "[a=b]" a group.
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        parsed.kind = Parsed::Kind::Header;
        parsed.name = trimmed.sliced(1, trimmed.size() - 2).trimmed().toString();
        return parsed;
    }
    // The first "=" ends the key, so "a=b=c" is key "a" with value "b=c". The search runs in the
    // untrimmed contents because the offset is needed for valueStart.
    const qsizetype equals = contents.indexOf(u'=');
    if (equals < 0 || trimmed.startsWith(u';'))
        return parsed;
    parsed.kind = Parsed::Kind::Entry;
    parsed.name = contents.first(equals).trimmed().toString();
    qsizetype value = equals + 1;
    while (value < contents.size() && (contents[value] == u' ' || contents[value] == u'\t'))
        ++value;
    // An offset into the whole text, not the line: for "k = v" starting at 10, value is 4 and
    // valueStart 14. For an empty value it equals line.end.
    parsed.valueStart = line.start + value;
    return parsed;
}

QString lineEndOf(const QString &text)
{
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    if (feed < 0)
        return platformLineEnd();
    return feed > 0 && text.at(feed - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

} // namespace

// Checks the round trip as well as the error flags: only bytes that come back identical are
// accepted, so an unchanged text can be saved as the same file.
std::optional<QString> decodedExactly(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of something kept for a next
    // call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    const QByteArray back = encoder(text);
    if (encoder.hasError() || back != bytes)
        return std::nullopt;
    return text;
}

Document decode(const QByteArray &bytes)
{
    const auto withMark = [&](const QByteArray &mark, Encoding encoding) -> std::optional<Document> {
        if (!bytes.startsWith(mark))
            return std::nullopt;
        // The dereference needs an encoding that has a converter, as the three marked ones below
        // do. If the rest does not convert exactly, the later attempts see all the bytes, the mark
        // included.
        if (const auto text = decodedExactly(*converterOf(encoding), QByteArrayView(bytes).sliced(mark.size())))
            return Document{encoding, *text};
        return std::nullopt;
    };
    // UTF-16's marks first: FF FE is no UTF-8, and a UTF-16 file's text would be read as ANSI.
    for (const auto &[mark, encoding] : {std::pair{Utf16LEMark, Encoding::Utf16LE},
                                          std::pair{Utf16BEMark, Encoding::Utf16BE},
                                          std::pair{Utf8Mark, Encoding::Utf8Bom}}) {
        if (auto document = withMark(mark, encoding))
            return *document;
    }
    // UTF-8 must come before the ANSI code page: a single-byte code page accepts nearly any bytes
    // and would turn each multi-byte character into several wrong ones. Pure ASCII ends here as
    // well.
    if (const auto text = decodedExactly(QStringConverter::Utf8, bytes))
        return {Encoding::Utf8, *text};
    if (const auto text = decodedInAnsiCodePage(bytes))
        return {Encoding::Ansi, *text};
    return {Encoding::Windows1252, fromWindows1252(bytes.constData(), bytes.size())};
}

// Reports no loss: under Windows-1252 a character without a byte is written as "?". Ask canEncode
// first when the text may have changed.
QByteArray encode(const Document &document)
{
    QByteArray bytes = markOf(document.encoding);
    if (const auto converter = converterOf(document.encoding)) {
        QStringEncoder encoder(*converter, QStringConverter::Flag::Stateless);
        bytes += encoder(document.text);
    } else {
        bytes += toWindows1252(document.text);
    }
    return bytes;
}

// Tries the conversion and throws the bytes away. With a converter the text must also come back
// equal; a lone surrogate, for example, fails in UTF-8. For Windows-1252 the lost flag is enough.
bool canEncode(const QString &text, Encoding encoding)
{
    const auto converter = converterOf(encoding);
    if (!converter) {
        bool lost = false;
        toWindows1252(text, &lost);
        return !lost;
    }
    QStringEncoder encoder(*converter, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return false;
    QStringDecoder decoder(*converter, QStringConverter::Flag::Stateless);
    const QString back = decoder(bytes);
    return !decoder.hasError() && back == text;
}

// Goes on after a match, since a later line of the key, also in a second group of the same name,
// wins. Entries before the first header belong to the empty section name.
std::optional<QString> rawValue(const QString &text, const QString &section, const QString &key)
{
    std::optional<QString> found;
    QString current;
    for (const Line &line : linesOf(text)) {
        const Parsed parsed = parse(text, line);
        if (parsed.kind == Parsed::Kind::Header)
            current = parsed.name;
        else if (parsed.kind == Parsed::Kind::Entry && current == section && parsed.name == key)
            found = QStringView(text).sliced(parsed.valueStart, line.end - parsed.valueStart).trimmed().toString();
    }
    return found;
}

// Works in two stages: first the form is chosen (bytes, doubled "@" or plain), then its characters
// are escaped. Doubling turns "@home" into "@@home", which keeps text such as "@Invalid()" from
// being read as a marker.
QString escapedValue(const QString &value)
{
    QString written;
    // A name that is no valid UTF-8 is kept by its bytes: as text, the file would hold U+FFFD
    // in their place. So is a name with a control character, whose escape ("\t") would read as
    // a person's "\".
    if (holdsKeptBytes(value) || holdsControlCharacter(value))
        written = QStringLiteral("@ByteArray(") + QString::fromLatin1(nameToBytes(value)) + QLatin1Char(')');
    else if (value.startsWith(QLatin1Char('@')))
        written = QLatin1Char('@') + value;
    else
        written = value;

    // In the byte form each character stands for one byte, and those from 0x7F up are written as
    // hex: byte E9 becomes \xe9. In plain text an "é" stays as it is.
    const bool asText = !(written.startsWith(QLatin1String("@ByteArray(")) || written.startsWith(QLatin1String("@Variant("))
                          || written.startsWith(QLatin1String("@DateTime(")));
    QString result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (const QChar qc : written) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // Hex escapes have no fixed length, so a hex digit right after one would be read as part
        // of it. Byte 01 followed by "a" is written \x1\x61, as \x1a would be a single character.
        // The flag stays set here, so a whole run of digits is escaped.
        if (escapeNextIfDigit && isHexDigit(c)) {
            result += QStringLiteral("\\x") + QString::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0':
            result += QStringLiteral("\\0");
            escapeNextIfDigit = true;
            break;
        case u'\a': result += QStringLiteral("\\a"); break;
        case u'\b': result += QStringLiteral("\\b"); break;
        case u'\f': result += QStringLiteral("\\f"); break;
        case u'\n': result += QStringLiteral("\\n"); break;
        case u'\r': result += QStringLiteral("\\r"); break;
        case u'\t': result += QStringLiteral("\\t"); break;
        case u'\v': result += QStringLiteral("\\v"); break;
        case u'"':
        case u'\\':
            result += QLatin1Char('\\');
            result += qc;
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && !asText)) {
                result += QStringLiteral("\\x") + QString::number(c, 16);
                escapeNextIfDigit = true;
            } else {
                result += qc;
            }
        }
    }
    // Blanks at the ends would be lost without quotes, because rawValue and unescapedValue both
    // trim them.
    if (needsQuotes || result.startsWith(QLatin1Char(' ')) || result.endsWith(QLatin1Char(' ')))
        result = QLatin1Char('"') + result + QLatin1Char('"');
    return result;
}

// Undoes quotes and escapes first, then reads the type from the start of the result. Malformed
// input is tolerated: an unclosed quote or a backslash at the very end is simply left out.
std::optional<QString> unescapedValue(const QString &raw)
{
    QString s;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype chopLimit = 0; // blanks that an escape or a quote gave are kept
    qsizetype i = 0;
    const qsizetype size = raw.size();
    const auto skipBlanks = [&] {
        while (i < size && (raw.at(i) == QLatin1Char(' ') || raw.at(i) == QLatin1Char('\t')))
            ++i;
    };
    skipBlanks();
    while (i < size) {
        const char16_t c = raw.at(i).unicode();
        // A quote is a switch, not a boundary: text after the closing quote is still added, so "a"
        // b in the file gives ab. Commas are ordinary characters here and split nothing.
        if (c == u'"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
            chopLimit = s.size();
            continue;
        }
        if (c != u'\\') {
            s += raw.at(i++);
            continue;
        }
        ++i;
        if (i >= size)
            break;
        const char16_t e = raw.at(i++).unicode();
        static constexpr std::pair<char16_t, char16_t> Codes[] = {
            {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'},
            {u'v', u'\v'}, {u'"', u'"'},  {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'}};
        const auto code = std::find_if(std::begin(Codes), std::end(Codes), [&](const auto &p) { return p.first == e; });
        if (code != std::end(Codes)) {
            s += QChar(code->second);
        } else if (e == u'x' || (e >= u'0' && e <= u'7')) {
            const int base = e == u'x' ? 16 : 8;
            // The first octal digit is already in e, while "x" is only a prefix; any therefore
            // stays false for "\x" without digits, which then adds nothing.
            char16_t number = e == u'x' ? 0 : char16_t(e - u'0');
            bool any = e != u'x';
            while (i < size) {
                const char16_t d = raw.at(i).unicode();
                int digit = -1;
                // Octal numbers stop before 8 and 9: "\18" gives U+0001 and then the character
                // "8".
                if (d >= u'0' && d <= u'7')
                    digit = d - u'0';
                else if (base == 16 && isHexDigit(d))
                    digit = d <= u'9' ? d - u'0' : (d | 0x20) - u'a' + 10;
                if (digit < 0)
                    break;
                // There is no limit on the digits; the cast keeps the low 16 bits, so "\x10041"
                // ends as U+0041.
                number = char16_t(number * base + digit);
                any = true;
                ++i;
            }
            if (any)
                s += QChar(number);
        } // any other escaped character is dropped, as Qt's reading does
        // For the raw text a\t followed by two blanks, the limit is 2: the blanks are chopped
        // later and the tab from the escape stays.
        chopLimit = s.size();
    }
    if (!quoted) {
        while (s.size() > chopLimit && (s.endsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char('\t'))))
            s.chop(1);
    }

    if (s.startsWith(QLatin1Char('@'))) {
        // A marker without its closing ")" is no typed value and is returned as ordinary text.
        if (s.endsWith(QLatin1Char(')'))) {
            // 11 is the length of "@ByteArray(", and chopped(1) removes the ")". toLatin1 turns
            // each character back into the byte that escapedValue wrote with fromLatin1.
            if (s.startsWith(QLatin1String("@ByteArray(")))
                return nameFromBytes(QStringView(s).sliced(11).chopped(1).toLatin1());
            if (s.startsWith(QLatin1String("@String(")))
                return QStringView(s).sliced(8).chopped(1).toString();
            if (s == QLatin1String("@Invalid()"))
                return std::nullopt;
            for (const char *type : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
                if (s.startsWith(QLatin1String(type)))
                    return QString(); // a value of another type: no folder, no drive
            }
        }
        if (s.startsWith(QLatin1String("@@")))
            return s.sliced(1);
    }
    return s;
}

// Scans the unchanged text for line numbers, then edits a copy. Additions go in first: they land
// after the section's last entry or at the end of the text, behind every line to be replaced, so
// the offsets of those lines still hold.
QString withValues(const QString &text, const QString &section, const QList<QPair<QString, QString>> &values)
{
    const QList<Line> lines = linesOf(text);
    QList<qsizetype> found(values.size(), -1); // the line of each key's last entry in section
    qsizetype lastHeader = -1;                 // of the section's last group
    qsizetype lastEntry = -1;                  // the last entry of that group
    QString current;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const Parsed parsed = parse(text, lines[n]);
        if (parsed.kind == Parsed::Kind::Header) {
            current = parsed.name;
            // The header counts as the last entry until a real one follows, so an empty group
            // receives additions directly below its header.
            if (current == section)
                lastHeader = lastEntry = n;
        } else if (parsed.kind == Parsed::Kind::Entry && current == section) {
            lastEntry = n;
            // A later duplicate overwrites the earlier line number, which leaves the line that
            // rawValue reads.
            for (qsizetype k = 0; k < values.size(); ++k) {
                if (parsed.name == values[k].first)
                    found[k] = n;
            }
        }
    }

    const QString lineEnd = lineEndOf(text);
    QString added;
    for (qsizetype k = 0; k < values.size(); ++k) {
        if (found[k] < 0)
            added += values[k].first + QLatin1Char('=') + escapedValue(values[k].second) + lineEnd;
    }

    QString result = text;
    // From the back, so that the places found stay right.
    if (!added.isEmpty()) {
        // Adding x=2 in section b to "[a]\nk=1" gives "[a]\nk=1\n\n[b]\nx=2\n": one line end
        // finishes the last line, the second makes the blank line.
        if (lastHeader < 0) {
            QString group;
            if (!result.isEmpty()) {
                if (!result.endsWith(QLatin1Char('\n')))
                    group += lineEnd;
                const QList<Line> &all = lines;
                if (!all.isEmpty() && QStringView(text).sliced(all.last().start, all.last().end - all.last().start).trimmed().size() > 0)
                    group += lineEnd; // a blank line between the groups
            }
            group += QLatin1Char('[') + section + QLatin1Char(']') + lineEnd + added;
            result += group;
        } else {
            const Line &after = lines[lastEntry];
            if (after.next == after.end) // the last line, with no line end
                added.prepend(lineEnd);
            result.insert(after.next, added);
        }
    }
    QList<std::pair<qsizetype, qsizetype>> replaced; // line, value
    for (qsizetype k = 0; k < values.size(); ++k) {
        if (found[k] >= 0)
            replaced.append({found[k], k});
    }
    std::sort(replaced.begin(), replaced.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[n, k] : replaced) {
        // Parsed from the original text, as result may have grown already. The key and the blanks
        // after "=" stay, while blanks at the end of the line are replaced along with the old
        // value.
        const Parsed parsed = parse(text, lines[n]);
        result.replace(parsed.valueStart, lines[n].end - parsed.valueStart, escapedValue(values[k].second));
    }
    return result;
}

} // namespace blattwart::settingstext
