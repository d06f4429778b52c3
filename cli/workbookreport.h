// SPDX-License-Identifier: MIT
#pragma once

#include "outputchannel.h"
#include "tally.h"

#include <engine/drawingcheck.h>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace blattwart::cli {

// What the summary sheet tells besides the counts.
struct ReportContext {
    QStringList paths;  // the PATHs given, as given
    QString filesFrom;  // the --files-from list, if any
    QDateTime started;  // when the run began
};

// An xlsx workbook of a run: a sheet "Drawings" with a row per drawing (the columns of csv:
// path, verdict, baseName, candidate, reason, pathBytes), every value a text cell, so that a
// spreadsheet never takes a name such as 0815, 1-2 or =SUM(1;2) for a number, a date or a
// formula; the header row frozen and filtered, the rows that are no match filled in a colour of
// their verdict. Past the rows a sheet holds the records go on in "Drawings 2", and so on; a last
// sheet, "Summary", gives the counts, the PATHs, the time and the program's version.
//
// Rows are written to disk as they come (the library's constant-memory mode), so a million
// drawings cost no more memory than a thousand; the finished file is then copied to the output.
class WorkbookReport final
{
public:
    // rowsPerSheet: the data rows a sheet takes below its header (Excel's limit by default).
    explicit WorkbookReport(qsizetype rowsPerSheet = defaultRowsPerSheet);
    ~WorkbookReport();
    Q_DISABLE_COPY_MOVE(WorkbookReport)

    static constexpr qsizetype defaultRowsPerSheet = 1048576 - 1;

    // Why the workbook could not be begun (no temporary folder, say), or an empty text.
    QString openError() const;

    void addRecord(const QString &path, const CheckResult &result);
    void addError(const QString &path, const QString &reason);

    // Writes the summary, closes the workbook and copies it to out. Returns why that failed, or
    // an empty text.
    QString finish(const Tally &tally, const ReportContext &context, OutputChannel &out);

private:
    struct Book;
    std::unique_ptr<Book> m_book;
};

} // namespace blattwart::cli
