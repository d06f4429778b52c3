#include "recordformat.h"

#include "escaping.h"

namespace blattwart::cli {

namespace {

QByteArray counted(qsizetype count, const char *one, const char *many)
{
    return QByteArray::number(count) + ' ' + (count == 1 ? one : many);
}

// For people: a line for each drawing that does not match, then the summary.
class TextFormat final : public RecordFormat
{
public:
    explicit TextFormat(bool quiet)
        : m_quiet(quiet)
    {
    }

    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        if (result.Verdict == CheckVerdict::Match)
            return;
        appendWithControlsEscaped(out, path);
        out += ": ";
        out += verdictName(result.Verdict);
        out += ", found ";
        appendJsonString(out, result.Candidate);
        out += ", expected ";
        appendJsonString(out, result.BaseName);
        out += '\n';
    }

    void footer(QByteArray &out, const Tally &tally) const override
    {
        if (!m_quiet)
            out += summaryLine(tally) + '\n';
    }

private:
    bool m_quiet;
};

class JsonlFormat final : public RecordFormat
{
public:
    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        out += "{\"path\":";
        appendJsonString(out, path);
        out += ",\"verdict\":\"";
        out += verdictName(result.Verdict);
        out += "\",\"baseName\":";
        appendJsonString(out, result.BaseName);
        out += ",\"candidate\":";
        appendJsonString(out, result.Candidate);
        out += "}\n";
    }
};

// RFC 4180 ends every record, the header too, with CRLF.
class CsvFormat final : public RecordFormat
{
public:
    void header(QByteArray &out) const override { out += "path,verdict,baseName,candidate\r\n"; }

    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        appendCsvField(out, path);
        out += ',';
        out += verdictName(result.Verdict);
        out += ',';
        appendCsvField(out, result.BaseName);
        out += ',';
        appendCsvField(out, result.Candidate);
        out += "\r\n";
    }
};

} // namespace

void RecordFormat::header(QByteArray &) const {}

void RecordFormat::footer(QByteArray &, const Tally &) const {}

std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet)
{
    switch (format) {
    case OutputFormat::Jsonl: return std::make_unique<JsonlFormat>();
    case OutputFormat::Csv: return std::make_unique<CsvFormat>();
    case OutputFormat::Text: break;
    }
    return std::make_unique<TextFormat>(quiet);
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

QByteArray summaryLine(const Tally &tally)
{
    QByteArray line = counted(tally.checked, "file checked", "files checked");
    line += ", " + counted(tally.mismatches, "mismatch", "mismatches");
    line += ", " + counted(tally.unreadable, "unreadable", "unreadable");
    if (tally.skipped > 0)
        line += ", " + counted(tally.skipped, "skipped", "skipped");
    if (tally.errors > 0)
        line += ", " + counted(tally.errors, "error", "errors");
    return line;
}

} // namespace blattwart::cli
