#include "recordformat.h"

#include <engine/filenames.h>

namespace blattwart::cli {

namespace {

class JsonlFormat final : public RecordFormat
{
public:
    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        line(out, path, verdictName(result.Verdict), result.BaseName, result.Candidate, result.Reason);
    }

    void error(QByteArray &out, const QString &path, const QString &reason) const override
    {
        line(out, path, errorVerdictName, {}, {}, reason);
    }

private:
    // "path" is the text as a person reads it; "pathBytes" the path's own bytes in base64, so
    // that a name that is no UTF-8 is never lost.
    static void line(QByteArray &out, const QString &path, QByteArrayView verdict, const QString &baseName,
                     const QString &candidate, const QString &reason)
    {
        out += "{\"path\":";
        appendJsonString(out, shownName(path));
        out += ",\"pathBytes\":\"";
        out += nameToBytes(path).toBase64();
        out += "\",\"verdict\":\"";
        out += verdict;
        out += "\",\"baseName\":";
        appendJsonString(out, baseName);
        out += ",\"candidate\":";
        appendJsonString(out, candidate);
        out += ",\"reason\":";
        appendJsonString(out, reason);
        out += "}\n";
    }
};

} // namespace

std::unique_ptr<RecordFormat> makeJsonlFormat() { return std::make_unique<JsonlFormat>(); }

} // namespace blattwart::cli
