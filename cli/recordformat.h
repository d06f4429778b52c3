// SPDX-License-Identifier: MIT
#pragma once

#include "escaping.h"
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

// text: for people, a line for each drawing that does not match, then the summary (quiet:
// none); jsonl: one JSON object per drawing or error; csv: RFC 4180 records with a header, in
// the csv style given.
std::unique_ptr<RecordFormat> makeRecordFormat(OutputFormat format, bool quiet, const CsvStyle &csv = {});

// The csv style the options ask for: the separator given, else for a spreadsheet the list
// separator of the user's locale (localeseparator.h), else the comma.
CsvStyle csvStyleOf(const Options &options);

// "match", "mismatch", "skipped" or "unreadable".
QByteArray verdictName(CheckVerdict verdict);

// The verdict of a PATH or folder that could not be gone through.
inline constexpr char errorVerdictName[] = "error";

// "12 files checked, 3 mismatches, 1 unreadable", then skipped ones and errors when there are any.
QByteArray summaryLine(const Tally &tally);

} // namespace blattwart::cli
