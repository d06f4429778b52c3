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
    // Appends the record of one checked drawing (nothing, in text format, for a match).
    virtual void record(QByteArray &out, const QString &path, const CheckResult &result) const = 0;
    virtual void footer(QByteArray &out, const Tally &tally) const;
};

std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet);
std::unique_ptr<RecordFormat> makeTextFormat(bool quiet);
std::unique_ptr<RecordFormat> makeJsonlFormat();
std::unique_ptr<RecordFormat> makeCsvFormat();

// "match", "mismatch", "skipped" or "unreadable".
QByteArray verdictName(CheckVerdict verdict);

// text as a JSON string, quotes included, UTF-8: '"', '\' and the control characters escaped,
// U+007F to U+009F as well so that no raw control character reaches a terminal.
void appendJsonString(QByteArray &out, const QString &text);

// text as an RFC 4180 field: quoted when it holds a comma, a quote, CR or LF.
void appendCsvField(QByteArray &out, const QString &text);

// text, UTF-8, with its control characters as \uXXXX and everything else as it stands.
void appendWithControlsEscaped(QByteArray &out, const QString &text);

// "12 files checked, 3 mismatches, 1 unreadable", then skipped ones and errors when there are any.
QByteArray summaryLine(const Tally &tally);

} // namespace blattwart::cli
