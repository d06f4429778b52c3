// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringConverter>

#include <optional>

// The settings file as the user's text: read in the encoding the user's editor saved it in,
// and changed only in the lines of the keys the program owns. Every other byte (comments,
// blank lines, the order of the groups, line ends, the byte-order mark) stays as it was.
namespace blattwart::settingstext {

enum class Encoding {
    Utf8,        // valid UTF-8 without a byte-order mark (and what the program writes anew)
    Utf8Bom,     // UTF-8 with its mark EF BB BF
    Utf16LE,     // with its mark FF FE (Notepad's "Unicode", PowerShell's Out-File)
    Utf16BE,     // with its mark FE FF
    Ansi,        // anything else, on Windows: the ANSI code page, where it gives the bytes back
    Windows1252, // anything else otherwise: byte for byte, the drawings' own code page
};

struct Document {
    Encoding encoding = Encoding::Utf8;
    QString text; // without the byte-order mark
};

// The file's bytes as text. Never fails: bytes that are no UTF-8 are read as ANSI.
Document decode(const QByteArray &bytes);

// The bytes of the document, mark included; exactly the bytes decode() was given when the
// text is unchanged.
QByteArray encode(const Document &document);

// Whether the text can be written in the encoding without losing a character.
bool canEncode(const QString &text, Encoding encoding);

// The raw text after "=" of the last line of key in section, blanks around it dropped; each
// line on its own. Null when there is none.
std::optional<QString> rawValue(const QString &text, const QString &section, const QString &key);

// The value as it is written after "key=", in the form the program has always written it
// (Qt's INI form: backslashes and quotes escaped, quotes around a value with ',', ';', '=' or
// blanks at its ends; a name that is no UTF-8 or holds a control character as
// "@ByteArray(...)" of its bytes).
QString escapedValue(const QString &value);

// What a value in the escaped form stands for; null for a value that holds no text (Qt's
// "@Invalid()"); an empty text for one of another type ("@Rect(...)", "@Variant(...)").
std::optional<QString> unescapedValue(const QString &raw);

// The text with each key's line in section replaced (the last such line, as that is the one
// read) or added: to the section's last group after its last entry, or in a new group at
// the end. New lines end as the file's first line does (where it has none, as the platform's
// text files do).
QString withValues(const QString &text, const QString &section, const QList<QPair<QString, QString>> &values);

// What differs by platform (settingstext_posix.cpp, _win.cpp): the line end of a new file, and
// the text of bytes in the ANSI code page, which only Windows has.
QString platformLineEnd();
std::optional<QString> decodedInAnsiCodePage(QByteArrayView bytes);

// Converts by the encoding; the text is given back only where its bytes come back unchanged.
std::optional<QString> decodedExactly(QStringConverter::Encoding encoding, QByteArrayView bytes);

} // namespace blattwart::settingstext
