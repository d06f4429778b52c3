#pragma once

#include <QByteArray>
#include <QString>

namespace blattwart::cli {

// Texts as the output formats and the error messages write them: UTF-8, with what would break
// the format or reach a terminal raw escaped.

// text as a JSON string, quotes included, UTF-8: '"', '\' and the control characters escaped,
// U+007F to U+009F as well so that no raw control character reaches a terminal.
void appendJsonString(QByteArray &out, const QString &text);

// text as an RFC 4180 field: quoted when it holds a comma, a quote, CR or LF.
void appendCsvField(QByteArray &out, const QString &text);

// text, UTF-8, with its control characters as \uXXXX and everything else as it stands.
void appendWithControlsEscaped(QByteArray &out, const QString &text);

} // namespace blattwart::cli
