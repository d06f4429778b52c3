#include "recordformat.h"

namespace blattwart::cli {

namespace {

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

std::unique_ptr<RecordFormat> makeCsvFormat() { return std::make_unique<CsvFormat>(); }

} // namespace blattwart::cli
