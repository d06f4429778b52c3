/*
 * Appends a run's results as text to the caller's buffer: a line from record() for each verdict
 * other than Match, then the summary from footer(). summaryLine() returns its text without a line
 * end, which footer() adds.
 */
#include "recordformat.h"

#include <engine/filenames.h>

namespace blattwart::cli {

namespace {

QByteArray counted(qsizetype count, const char *one, const char *many)
{
    // Only 1 takes the singular, so a count of 0 gives "0 mismatches".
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
        // Both names are written for each verdict that gets here, though a skipped drawing has
        // neither and an unreadable one has no candidate.
        out += ", found ";
        appendJsonString(out, result.Candidate);
        out += ", expected ";
        appendJsonString(out, result.BaseName);
        out += '\n';
    }

    void footer(QByteArray &out, const Tally &tally) const override
    {
        // Quiet drops the summary alone; record() does not look at it.
        if (!m_quiet)
            out += summaryLine(tally) + '\n';
    }

private:
    bool m_quiet;
};

} // namespace

QByteArray summaryLine(const Tally &tally)
{
    QByteArray line = counted(tally.checked, "file checked", "files checked");
    line += ", " + counted(tally.mismatches, "mismatch", "mismatches");
    line += ", " + counted(tally.unreadable, "unreadable", "unreadable");
    // Left out at zero, unlike the counts above: "12 files checked, 1 mismatch, 0 unreadable".
    if (tally.skipped > 0)
        line += ", " + counted(tally.skipped, "skipped", "skipped");
    if (tally.errors > 0)
        line += ", " + counted(tally.errors, "error", "errors");
    return line;
}

std::unique_ptr<RecordFormat> makeTextFormat(bool quiet) { return std::make_unique<TextFormat>(quiet); }

} // namespace blattwart::cli
