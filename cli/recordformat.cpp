// SPDX-License-Identifier: MIT
#include "recordformat.h"

#include "escaping.h"
#include "localeseparator.h"

#include <engine/filenames.h>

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
        // The path's own bytes, so that a script can take it as it stands.
        appendTextEscaped(out, QByteArrayView(nameToBytes(path)));
        out += ": ";
        out += verdictName(result.Verdict);
        if (!result.Reason.isEmpty()) {
            out += " (";
            appendTextEscaped(out, result.Reason);
            out += ')';
        }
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

// RFC 4180 ends every record, the header too, with CRLF. The file is always valid UTF-8: a
// path whose bytes are no UTF-8 is written as it reads (as jsonl's "path"), and its own bytes go
// to the last column, "pathBytes", in base64 (empty for a path in UTF-8).
class CsvFormat final : public RecordFormat
{
public:
    explicit CsvFormat(const CsvStyle &style)
        : m_style(style)
    {
    }

    void header(QByteArray &out) const override
    {
        if (m_style.spreadsheet)
            out += "\xEF\xBB\xBF"; // without the mark a spreadsheet reads the file in the ANSI code page
        const char *const names[] = {"path", "verdict", "baseName", "candidate", "reason", "pathBytes"};
        for (const char *name : names) {
            if (name != names[0])
                out += QStringView(&m_style.separator, 1).toUtf8();
            appendCsvField(out, QString::fromLatin1(name), m_style);
        }
        out += "\r\n";
    }

    void record(QByteArray &out, const QString &path, const CheckResult &result) const override
    {
        row(out, path, verdictName(result.Verdict), result.BaseName, result.Candidate, result.Reason);
    }

    void error(QByteArray &out, const QString &path, const QString &reason) const override
    {
        row(out, path, errorVerdictName, {}, {}, reason);
    }

private:
    void row(QByteArray &out, const QString &path, QByteArrayView verdict, const QString &baseName,
             const QString &candidate, const QString &reason) const
    {
        const QByteArray separator = QStringView(&m_style.separator, 1).toUtf8();
        appendCsvField(out, shownName(path), m_style);
        for (const QString &field : {QString::fromLatin1(verdict), baseName, candidate, reason}) {
            out += separator;
            appendCsvField(out, field, m_style);
        }
        out += separator;
        if (holdsKeptBytes(path))
            appendCsvField(out, QString::fromLatin1(nameToBytes(path).toBase64()), m_style);
        else if (m_style.spreadsheet)
            out += "\"\"";
        out += "\r\n";
    }

    CsvStyle m_style;
};

// The records of a format that is no stream of bytes.
class NoRecords final : public RecordFormat
{
public:
    void record(QByteArray &, const QString &, const CheckResult &) const override {}
};

} // namespace

void RecordFormat::header(QByteArray &) const {}

void RecordFormat::footer(QByteArray &, const Tally &) const {}

void RecordFormat::error(QByteArray &, const QString &, const QString &) const {}

std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet, const CsvStyle &csv)
{
    switch (format) {
    case OutputFormat::Jsonl: return std::make_unique<JsonlFormat>();
    case OutputFormat::Csv: return std::make_unique<CsvFormat>(csv);
    case OutputFormat::Xlsx: return std::make_unique<NoRecords>(); // the workbook has them (workbookreport.h)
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

namespace blattwart::cli {

CsvStyle csvStyleOf(const Options &options)
{
    CsvStyle style;
    style.spreadsheet = options.excel;
    if (!options.separator.isNull())
        style.separator = options.separator.unicode();
    else if (options.excel)
        style.separator = localeListSeparator();
    return style;
}

} // namespace blattwart::cli
