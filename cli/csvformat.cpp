#include "recordformat.h"

#include <engine/filenames.h>

namespace blattwart::cli {

namespace {

// RFC 4180 ends every record, the header too, with CRLF.
class CsvFormat final : public RecordFormat
{
public:
    void header(QByteArray &out) const override { out += "path,verdict,baseName,candidate,reason\r\n"; }

    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        row(out, path, verdictName(result.Verdict), result.BaseName, result.Candidate, result.Reason);
    }

    void error(QByteArray &out, const QString &path, const QString &reason) const override
    {
        row(out, path, errorVerdictName, {}, {}, reason);
    }

private:
    static void row(QByteArray &out, const QString &path, QByteArrayView verdict, const QString &baseName,
                    const QString &candidate, const QString &reason)
    {
        // The path's own bytes, as a script gets them from the file system.
        appendCsvField(out, QByteArrayView(nameToBytes(path)));
        out += ',';
        out += verdict;
        out += ',';
        appendCsvField(out, baseName);
        out += ',';
        appendCsvField(out, candidate);
        out += ',';
        appendCsvField(out, reason);
        out += "\r\n";
    }
};

} // namespace

std::unique_ptr<RecordFormat> makeCsvFormat() { return std::make_unique<CsvFormat>(); }

} // namespace blattwart::cli
