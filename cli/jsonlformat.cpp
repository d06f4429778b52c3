#include "recordformat.h"

namespace blattwart::cli {

namespace {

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

} // namespace

std::unique_ptr<RecordFormat> makeJsonlFormat() { return std::make_unique<JsonlFormat>(); }

} // namespace blattwart::cli
