#include "recordformat.h"

namespace blattwart::cli {

void RecordFormat::header(QByteArray &) const {}

void RecordFormat::footer(QByteArray &, const Tally &) const {}

void RecordFormat::error(QByteArray &, const QString &, const QString &) const {}

std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet)
{
    switch (format) {
    case OutputFormat::Jsonl: return makeJsonlFormat();
    case OutputFormat::Csv: return makeCsvFormat();
    case OutputFormat::Text: break;
    }
    return makeTextFormat(quiet);
}

QByteArray verdictName(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Match: return QByteArrayLiteral("match");
    case CheckVerdict::Mismatch: return QByteArrayLiteral("mismatch");
    case CheckVerdict::Unreadable: return QByteArrayLiteral("unreadable");
    case CheckVerdict::Skipped: break;
    }
    return QByteArrayLiteral("skipped");
}

} // namespace blattwart::cli
