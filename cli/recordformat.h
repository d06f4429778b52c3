#pragma once

#include "options.h"
#include "tally.h"

#include <engine/drawingcheck.h>

#include <QByteArray>
#include <QString>

#include <memory>

namespace blattwart::cli {

// Turns the results of a run into the bytes of one output format, record by record.
class RecordFormat
{
public:
    virtual ~RecordFormat() = default;
    virtual void header(QByteArray &out) const;
    // Appends the record of one checked drawing (nothing, in text format, for a match). path
    // keeps the bytes of the name (see engine/filenames.h).
    virtual void record(QByteArray &out, const QString &path, const CheckResult &result) const = 0;
    // Appends the record of a PATH or folder that could not be gone through (nothing in text
    // format: there it goes to standard error only).
    virtual void error(QByteArray &out, const QString &path, const QString &reason) const;
    virtual void footer(QByteArray &out, const Tally &tally) const;
};

std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet);
std::unique_ptr<RecordFormat> makeTextFormat(bool quiet);
std::unique_ptr<RecordFormat> makeJsonlFormat();
std::unique_ptr<RecordFormat> makeCsvFormat();

// "match", "mismatch", "skipped" or "unreadable".
QByteArray verdictName(CheckVerdict verdict);

// The verdict of a PATH or folder that could not be gone through.
inline constexpr char errorVerdictName[] = "error";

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

// "12 files checked, 3 mismatches, 1 unreadable", then skipped ones and errors when there are any.
QByteArray summaryLine(const Tally &tally);

} // namespace blattwart::cli
