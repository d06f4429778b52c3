// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace blattwart::cli {

// Texts as the output formats and the error messages write them: UTF-8, with what would break
// the format or reach a terminal raw escaped.

// text as a JSON string, quotes included, UTF-8: '"', '\' and the control characters escaped,
// U+007F to U+009F as well so that no raw control character reaches a terminal.
void appendJsonString(QByteArray &out, const QString &text);

// How csv fields are written: RFC 4180 with the separator given, or (spreadsheet) as a
// spreadsheet opened by a double-click reads them.
struct CsvStyle {
    char16_t separator = u',';
    bool spreadsheet = false;
};

// text as a csv field, UTF-8: quoted when it holds the separator, a quote, CR or LF (a lone CR
// too, which some readers take for a line end). For a spreadsheet every field is quoted, and a
// field that a spreadsheet would take for a formula (one that starts with "=", "+", "-", "@", a
// tab or a CR: a drawing may be named "=HYPERLINK(...).drw") gets a "'" in front, so that it is
// shown as the text it is and never computed.
void appendCsvField(QByteArray &out, const QString &text, const CsvStyle &style = {});

// text (UTF-8) or bytes (a path's own) with the control characters as \uXXXX and "\" as "\\",
// everything else as it stands: two different names never look alike.
void appendTextEscaped(QByteArray &out, const QString &text);
void appendTextEscaped(QByteArray &out, QByteArrayView bytes);

} // namespace blattwart::cli
