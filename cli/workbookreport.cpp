// SPDX-License-Identifier: MIT
#include "workbookreport.h"

#include "options.h"
#include "recordformat.h"

#include <engine/filenames.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>

namespace blattwart::cli {

namespace {

// Turns the results of a run into an xlsx file in a temporary folder and copies it to the output
// at the end. The constructor opens the workbook and its first sheet, addRecord and addError pass
// rows to Book::addRow, which begins a further sheet when one is full, and finish adds the
// summary, closes the workbook and sends the bytes. Failed writes do not stop a run: Book::note
// keeps the first, and finish returns its text. Rows must come before finish, since addRow drops
// them once the workbook is closed.
constexpr int columnCount = 6;
constexpr std::array<const char *, columnCount> columnNames = {"path", "verdict", "baseName", "candidate", "reason",
                                                               "pathBytes"};
// The widest a column grows, in characters: a long path wraps nothing and hides the rest.
constexpr std::array<int, columnCount> widestColumn = {100, 12, 40, 40, 60, 40};

// The fills of the rows that need a look: mismatch red, unreadable amber, skipped blue, error orange.
enum class RowKind { Match, Mismatch, Unreadable, Skipped, Error };
// Indexed by RowKind, so the order here must follow the enum. The 0 of Match means no fill:
// textFormat sets a pattern and a colour only for other values.
constexpr std::array<lxw_color_t, 5> rowFills = {0, 0xFFC7CE, 0xFFEB9C, 0xDDEBF7, 0xF8CBAD};

// Never gives RowKind::Error, which has no verdict behind it; addError passes that kind itself.
RowKind rowKindOf(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Match: return RowKind::Match;
    case CheckVerdict::Mismatch: return RowKind::Mismatch;
    case CheckVerdict::Unreadable: return RowKind::Unreadable;
    case CheckVerdict::Skipped: break;
    }
    return RowKind::Skipped;
}

QString libraryErrorText(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// A workbook writes a character that XML cannot hold as _xHHHH_, and Excel reads every _xHHHH_ so:
// a name that holds such a text itself (a_x0041_.drw) would show as aA.drw. Its "_" is written
// as _x005F_, the escape of "_", so that the cell reads as the name.
QByteArray cellText(const QString &value)
{
    // The capture keeps the text after the first "_", so a_x0041_.drw becomes a_x005F_x0041_.drw.
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    if (!value.contains(u'_'))
        return value.toUtf8();
    QString text = value;
    text.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    return text.toUtf8();
}

} // namespace

// A non-null workbook means that it is still open. The sheets and formats belong to the workbook
// and are gone once it is closed, so nothing may use them after that.
struct WorkbookReport::Book {
    QTemporaryDir folder;
    QByteArray fileName;   // the workbook, in folder
    QByteArray folderName; // libxlsxwriter's own temporary files go there as well
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    int sheetNumber = 0;
    qsizetype rowsPerSheet = 0;
    qsizetype rowsInSheet = 0;
    // Measured on the value before cellText escapes it, since the cell shows the unescaped text.
    std::array<int, columnCount> widths{}; // the widest value of each column so far, in characters
    lxw_format *header = nullptr;
    std::array<lxw_format *, 5> rowFormats{};
    lxw_error failure = LXW_NO_ERROR; // the first write that failed
    QString error;

    lxw_format *textFormat(lxw_color_t fill)
    {
        lxw_format *format = workbook_add_format(workbook);
        format_set_num_format(format, "@"); // a value typed in later stays text as well
        if (fill != 0) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, fill);
        }
        return format;
    }

    // Keeps the first failure only, so that the text returned by finish names the cause and not a
    // later consequence.
    void note(lxw_error result)
    {
        if (result != LXW_NO_ERROR && failure == LXW_NO_ERROR)
            failure = result;
    }

    void setWidths()
    {
        for (int column = 0; column < columnCount; ++column) {
            const int narrowest = int(qstrlen(columnNames[size_t(column)])) + 3; // and the filter's button
            // The longest value plus one, held between the header's need and the column's limit:
            // for "path", 30 characters give 31, 3 give 7 (4 + 3) and 500 give 100.
            const int width = qBound(narrowest, widths[size_t(column)] + 1, widestColumn[size_t(column)]);
            note(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr));
        }
    }

    // Closes the sheet being filled: its filter over every row written, its column widths.
    void endSheet()
    {
        // There is no sheet yet when the constructor begins the first one.
        if (!sheet)
            return;
        note(worksheet_autofilter(sheet, 0, 0, lxw_row_t(rowsInSheet), columnCount - 1));
        setWidths();
    }

    void beginSheet()
    {
        // Must come before the resets below, because the old sheet's filter and widths are taken
        // from rowsInSheet and widths.
        endSheet();
        ++sheetNumber;
        const QByteArray name = sheetNumber == 1 ? QByteArray("Drawings") : "Drawings " + QByteArray::number(sheetNumber);
        sheet = workbook_add_worksheet(workbook, name.constData());
        // With no sheet the row at hand is dropped, but the noted failure makes finish report an
        // error.
        if (!sheet) {
            note(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return;
        }
        rowsInSheet = 0;
        widths.fill(0);
        // The header is written before any data, as constant-memory mode takes rows only in
        // ascending order.
        for (int column = 0; column < columnCount; ++column)
            note(worksheet_write_string(sheet, 0, lxw_col_t(column), columnNames[size_t(column)], header));
        worksheet_freeze_panes(sheet, 1, 0);
        // Excel would mark every part number such as 0815 as "a number stored as text".
        note(worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:F1048576"));
    }

    void addRow(RowKind kind, const std::array<QString, columnCount> &values)
    {
        if (!workbook)
            return;
        // With rowsPerSheet 2, the third record finds rowsInSheet at 2 and becomes row 1 of
        // "Drawings 2".
        if (!sheet || rowsInSheet >= rowsPerSheet)
            beginSheet();
        if (!sheet)
            return;
        // Counted before writing, so the count is also the row's index: row 0 is the header and
        // the first record goes to row 1.
        ++rowsInSheet;
        lxw_format *format = rowFormats[size_t(kind)];
        for (int column = 0; column < columnCount; ++column) {
            const QString &value = values[size_t(column)];
            // The cap at 1000 keeps the size within an int and is far above any column's limit, so
            // it changes no width.
            widths[size_t(column)] = qMax(widths[size_t(column)], int(qMin(value.size(), qsizetype(1000))));
            const lxw_row_t row = lxw_row_t(rowsInSheet);
            if (value.isEmpty())
                note(worksheet_write_blank(sheet, row, lxw_col_t(column), format));
            else
                note(worksheet_write_string(sheet, row, lxw_col_t(column), cellText(value).constData(), format));
        }
    }
};

WorkbookReport::WorkbookReport(qsizetype rowsPerSheet)
    : m_book(std::make_unique<Book>())
{
    Book &book = *m_book;
    // At least one row per sheet, so that addRow always has room after beginSheet; at most what
    // fits below the header.
    book.rowsPerSheet = qBound(qsizetype(1), rowsPerSheet, defaultRowsPerSheet);
    if (!book.folder.isValid()) {
        book.error = QStringLiteral("no temporary folder for the workbook: ") + book.folder.errorString();
        return;
    }
    book.folderName = QFile::encodeName(book.folder.path());
    book.fileName = QFile::encodeName(book.folder.filePath(QStringLiteral("report.xlsx")));
    lxw_workbook_options options{};
    // Each row goes to a temporary file once a later one is begun, so a row must be complete
    // before the next.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = book.folderName.data();
    book.workbook = workbook_new_opt(book.fileName.constData(), &options);
    if (!book.workbook) {
        book.error = QStringLiteral("the workbook could not be begun");
        return;
    }
    book.header = workbook_add_format(book.workbook);
    format_set_bold(book.header);
    format_set_bottom(book.header, LXW_BORDER_THIN);
    format_set_pattern(book.header, LXW_PATTERN_SOLID);
    format_set_bg_color(book.header, 0xD9D9D9);
    // The header and row formats have to exist before beginSheet, which writes the header row with
    // one of them.
    for (size_t kind = 0; kind < rowFills.size(); ++kind)
        book.rowFormats[kind] = book.textFormat(rowFills[kind]);
    book.beginSheet(); // an empty run still has its sheet with the header
}

// finish sets workbook to null, so it is not closed twice. The folder is removed only after this
// body, when m_book is destroyed.
WorkbookReport::~WorkbookReport()
{
    if (m_book->workbook)
        workbook_close(m_book->workbook); // an unfinished run: the file goes with its folder
}

QString WorkbookReport::openError() const { return m_book->error; }

void WorkbookReport::addRecord(const QString &path, const CheckResult &result)
{
    // Base64 of the name's bytes, only where holdsKeptBytes is true; otherwise the pathBytes cell
    // stays blank. The values below must stand in the order of columnNames.
    const QString bytes = holdsKeptBytes(path) ? QString::fromLatin1(nameToBytes(path).toBase64()) : QString();
    m_book->addRow(rowKindOf(result.Verdict), {shownName(path), QString::fromLatin1(verdictName(result.Verdict)),
                                               result.BaseName, result.Candidate, result.Reason, bytes});
}

void WorkbookReport::addError(const QString &path, const QString &reason)
{
    const QString bytes = holdsKeptBytes(path) ? QString::fromLatin1(nameToBytes(path).toBase64()) : QString();
    m_book->addRow(RowKind::Error,
                   {shownName(path), QString::fromLatin1(errorVerdictName), QString(), QString(), reason, bytes});
}

QString WorkbookReport::finish(const Tally &tally, const ReportContext &context, OutputChannel &out)
{
    Book &book = *m_book;
    // Also covers a workbook that was never opened, as each failed start sets error.
    if (!book.error.isEmpty())
        return book.error;
    // beginSheet ends the earlier sheets; the last one has no successor to do it.
    book.endSheet();

    lxw_worksheet *summary = workbook_add_worksheet(book.workbook, "Summary");
    if (!summary)
        return libraryErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED);
    // Match has no fill, so its format serves as plain text here.
    lxw_format *text = book.rowFormats[size_t(RowKind::Match)];
    lxw_row_t row = 0;
    // Writes one row and moves on, in ascending order as constant-memory mode needs. An empty
    // value leaves the second cell out.
    auto line = [&](const QString &label, const QString &value) {
        book.note(worksheet_write_string(summary, row, 0, cellText(label).constData(), text));
        if (!value.isEmpty())
            book.note(worksheet_write_string(summary, row, 1, cellText(value).constData(), text));
        ++row;
    };
    auto count = [&](const char *label, qsizetype number) {
        book.note(worksheet_write_string(summary, row, 0, label, text));
        book.note(worksheet_write_number(summary, row, 1, double(number), nullptr));
        ++row;
    };
    book.note(worksheet_write_string(summary, row, 0, "verdict", book.header));
    book.note(worksheet_write_string(summary, row, 1, "count", book.header));
    ++row;
    count("match", tally.matches);
    count("mismatch", tally.mismatches);
    count("unreadable", tally.unreadable);
    count("skipped", tally.skipped);
    count(errorVerdictName, tally.errors);
    count("files checked", tally.checked);
    ++row;
    // Only the first path carries the label; the others stand below it with an empty first cell.
    for (qsizetype i = 0; i < context.paths.size(); ++i)
        line(i == 0 ? QStringLiteral("PATHs given") : QString(), context.paths.at(i));
    if (!context.filesFrom.isEmpty())
        line(QStringLiteral("--files-from"), context.filesFrom);
    // With the offset from UTC, so that a report from a server in another zone reads right.
    line(QStringLiteral("checked at"),
         context.started.toOffsetFromUtc(context.started.offsetFromUtc()).toString(Qt::ISODate));
    line(QStringLiteral("program"), versionText().trimmed());
    // Room for the time and version even with short paths: the column is 22 wide at least, 52 for
    // a path of 50, and 100 at most.
    qsizetype widest = 20;
    for (const QString &path : context.paths)
        widest = qMax(widest, path.size());
    book.note(worksheet_set_column(summary, 0, 0, 14, nullptr));
    book.note(worksheet_set_column(summary, 1, 1, double(qMin(widest + 2, qsizetype(100))), nullptr));

    // Named arrays, because properties holds bare pointers into them that must stay valid through
    // the call below.
    const QByteArray title = "blattwart-check report";
    const QByteArray author = "Blattwart";
    const QByteArray comments = versionText().trimmed().toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(title.constData());
    properties.author = const_cast<char *>(author.constData());
    properties.comments = const_cast<char *>(comments.constData());
    properties.created = time_t(context.started.toSecsSinceEpoch());
    book.note(workbook_set_properties(book.workbook, &properties));

    const lxw_error closed = workbook_close(book.workbook);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared before any
    // return.
    book.workbook = nullptr;
    // An earlier failed write comes before the result of closing, and nothing is sent to out in
    // either case.
    if (book.failure != LXW_NO_ERROR)
        return libraryErrorText(book.failure);
    if (closed != LXW_NO_ERROR)
        return libraryErrorText(closed);

    QFile file(QFile::decodeName(book.fileName));
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QByteArray chunk;
    while (!file.atEnd() && !out.hasFailed()) {
        // Pieces of 1 MiB keep a large report out of memory.
        chunk = file.read(1 << 20);
        // An empty piece with an error ends the copy here, as atEnd might never become true.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return file.errorString();
        out.write(chunk);
    }
    return {};
}

} // namespace blattwart::cli
