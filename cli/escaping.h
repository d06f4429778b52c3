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

// text (UTF-8) or bytes (a path's own) as an RFC 4180 field: quoted when it holds a comma, a
// quote, CR or LF.
void appendCsvField(QByteArray &out, const QString &text);
void appendCsvField(QByteArray &out, QByteArrayView bytes);

// text (UTF-8) or bytes (a path's own) with the control characters as \uXXXX and "\" as "\\",
// everything else as it stands: two different names never look alike.
void appendTextEscaped(QByteArray &out, const QString &text);
void appendTextEscaped(QByteArray &out, QByteArrayView bytes);

} // namespace blattwart::cli
