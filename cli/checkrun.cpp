// SPDX-License-Identifier: MIT
#include "checkrun.h"

#include "checkpipeline.h"
#include "drawingsource.h"
#include "escaping.h"
#include "exitstatus.h"
#include "progress.h"
#include "recordformat.h"
#include "stopsignal.h"
#include "tally.h"
#ifdef BLATTWART_HAVE_XLSX
#include "workbookreport.h"
#endif

#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <chrono>
#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace blattwart::cli {

namespace {

constexpr char programName[] = "blattwart-check";

// Output on a pipe goes out at least this often while the run waits for a slow drawing.
constexpr std::chrono::milliseconds flushInterval{100};

QByteArray errorLine(const QString &path, const QString &reason)
{
    QByteArray line = QByteArray(programName) + ": ";
    appendTextEscaped(line, QByteArrayView(nameToBytes(path)));
    line += ": " + reason.toUtf8() + '\n';
    return line;
}

QByteArray messageLine(const char *message)
{
    return QByteArray(programName) + ": " + message + '\n';
}

QByteArray interruptedLine(qsizetype drawings)
{
    return QByteArray(programName) + ": interrupted after " + QByteArray::number(drawings)
        + (drawings == 1 ? " drawing\n" : " drawings\n");
}

// The status of a program that a signal ended, as a shell gives it: 130 for SIGINT.
int interruptedStatus(int signal) { return 128 + signal; }

// Opens the list of further PATHs: "-" is standard input. Null, with the reason, when it
// cannot be opened.
std::FILE *openPathList(const QString &name, QString &error)
{
    if (name == QLatin1String("-")) {
#ifdef Q_OS_WIN
        _setmode(_fileno(stdin), _O_BINARY); // the names' bytes, not the console's line ends
#endif
        return stdin;
    }
#ifdef Q_OS_WIN
    std::FILE *file = _wfopen(reinterpret_cast<const wchar_t *>(name.utf16()), L"rb");
#else
    std::FILE *file = std::fopen(nameToBytes(name).constData(), "rb");
#endif
    if (!file)
        error = cLibraryErrorText(errno);
    return file;
}

} // namespace

int runProgram(const QStringList &arguments, OutputChannel &out, OutputChannel &err)
{
    const ParsedArguments parsed = parseArguments(arguments);
    if (!parsed.error.isEmpty()) {
        const QByteArray message = QByteArray(programName) + ": " + parsed.error.toUtf8() + '\n'
            + usageLine().toUtf8() + "Try '" + programName + " --help' for more information.\n";
        err.write(message);
        err.flush();
        return ExitUsage;
    }
    // A workbook is no text: on a terminal it would only garble the screen.
    if (parsed.options.format == OutputFormat::Xlsx && !parsed.options.help && !parsed.options.version
        && (parsed.options.outputFile.isEmpty() || parsed.options.outputFile == QLatin1String("-")) && out.isTerminal()) {
        err.write(QByteArray(QByteArray(programName) + ": -f xlsx writes a workbook, not text: give -o FILE.xlsx, or redirect "
                  "standard output into a file\n" + usageLine().toUtf8() + "Try '" + programName
                  + " --help' for more information.\n"));
        err.flush();
        return ExitUsage;
    }
    if (parsed.options.help || parsed.options.version) {
        out.write((parsed.options.help ? helpText() : versionText()).toUtf8());
        out.flush();
        if (!out.writeError().isEmpty()) {
            err.write(errorLine(QStringLiteral("standard output"), out.writeError()));
            return ExitTrouble;
        }
        return ExitAllMatch;
    }
    return runChecks(parsed.options, out, err);
}

int runChecks(const Options &options, OutputChannel &out, OutputChannel &err)
{
    if (options.outputFile.isEmpty() || options.outputFile == QLatin1String("-"))
        return checkInto(options, out, QStringLiteral("standard output"), err);
    FileChannel file(options.outputFile);
    if (!file.openError().isEmpty()) {
        err.write(errorLine(options.outputFile, file.openError()));
        err.flush();
        return ExitTrouble;
    }
    const int status = checkInto(options, file, options.outputFile, err);
    // A run that could not write its output keeps the report of the run before; one that was
    // interrupted wrote whole records, and its report takes its place.
    if (file.hasFailed())
        return ExitTrouble; // said already
    if (!file.commit()) {
        err.write(errorLine(options.outputFile, file.writeError()));
        err.flush();
        return ExitTrouble;
    }
    return status;
}

int checkInto(const Options &options, OutputChannel &out, const QString &outputName, OutputChannel &err)
{
    using Clock = std::chrono::steady_clock;

    const std::unique_ptr<RecordFormat> format = makeRecordFormat(options.format, options.quiet, csvStyleOf(options));
    DrawingSource source(options.paths, options.recursive, options.latest);
    if (!options.filesFrom.isEmpty()) {
        QString openError;
        std::FILE *list = openPathList(options.filesFrom, openError);
        source.alsoReadPathsFrom(list, options.nullSeparated, options.filesFrom, openError);
    }
    Progress progress(err, options.progress && err.isTerminal());
    const bool outputOnTerminal = out.isTerminal();
    Tally tally;
    QByteArray bytes;
#ifdef BLATTWART_HAVE_XLSX
    ReportContext reportContext{options.paths, options.filesFrom, QDateTime::currentDateTime()};
    std::unique_ptr<WorkbookReport> workbook;
    if (options.format == OutputFormat::Xlsx) {
        workbook = std::make_unique<WorkbookReport>();
        if (!workbook->openError().isEmpty()) {
            err.write(errorLine(QStringLiteral("xlsx"), workbook->openError()));
            err.flush();
            return ExitTrouble;
        }
    }
#endif

    format->header(bytes);
    out.write(bytes);
    Clock::time_point lastFlush = Clock::now();

    // Runs on the worker threads: the formats keep no state.
    auto prepare = [&format](const WorkItem &item, const CheckResult &result, QByteArray &record) {
        format->record(record, item.path, result);
    };
    // A drawing that could not be opened for want of file handles or memory, for longer than
    // the check waits, got no verdict: the run ends there rather than report one that depends
    // on the limits.
    QByteArray outOfResources;
    // A write that failed (a closed pipe, a full disk) ends the run too: nobody reads the rest.
    auto deliver = [&](const WorkItem &item, const CheckResult &result, const QByteArray &record) {
        if (item.kind == WorkItem::Kind::Error) {
            ++tally.errors;
            progress.erase();
            err.write(errorLine(item.path, item.reason));
            // The machine formats carry it too, in its place; text has it on standard error only.
            QByteArray errorRecord;
#ifdef BLATTWART_HAVE_XLSX
            if (workbook)
                workbook->addError(item.path, item.reason);
#endif
            format->error(errorRecord, item.path, item.reason);
            out.write(errorRecord);
            return !out.hasFailed();
        }
        if (result.OutOfResources) {
            outOfResources = errorLine(item.path, result.Reason + QStringLiteral("; stopped, nothing after it was checked"));
            return false;
        }
        tally.count(result.Verdict);
#ifdef BLATTWART_HAVE_XLSX
        if (workbook)
            workbook->addRecord(item.path, result);
#endif
        if (!record.isEmpty()) {
            if (outputOnTerminal)
                progress.erase();
            out.write(record);
        }
        progress.update(tally.checked, source.drawingsFound());
        return !out.hasFailed();
    };
    auto beforeWait = [&] {
        const Clock::time_point now = Clock::now();
        if (now - lastFlush >= flushInterval) {
            out.flush();
            lastFlush = now;
        }
    };
    // Fewer threads than asked for only make the run slower; it goes on with those it has.
    auto threadsRefused = [&](int started, int wanted) {
        progress.erase();
        err.write(QByteArray(QByteArray(programName) + ": warning: no more threads could be started; checking with "
                             + QByteArray::number(qMax(started, 1)) + " of " + QByteArray::number(wanted) + " jobs\n"));
        err.flush();
    };
    OrderedResults::Options run;
    run.jobs = effectiveJobs(options);
    run.beforeWait = beforeWait;
    run.threadsRefused = threadsRefused;
    checkInOrder(source, run, prepare, deliver, [] { return stopSignal() != 0; });
    if (!outOfResources.isEmpty()) {
        progress.erase();
        out.flush();
        err.write(outOfResources);
        err.flush();
        return ExitTrouble;
    }
    if (out.hasFailed() && stopSignal() == 0) {
        progress.erase();
        err.write(errorLine(outputName, out.writeError()));
        err.flush();
        return ExitTrouble;
    }

    // Interrupted or not, the output ends as a whole: every record written is complete, and
    // the text summary counts the drawings that were checked.
    progress.erase();
    bytes.truncate(0);
    format->footer(bytes, tally);
    out.write(bytes);
#ifdef BLATTWART_HAVE_XLSX
    if (workbook) {
        if (const QString failure = workbook->finish(tally, reportContext, out); !failure.isEmpty()) {
            err.write(errorLine(QStringLiteral("xlsx"), failure));
            err.flush();
            return ExitTrouble;
        }
    }
#endif
    out.flush();
    if (out.hasFailed()) {
        err.write(errorLine(outputName, out.writeError()));
        ++tally.errors;
    }
    if (const int signal = stopSignal(); signal != 0) {
        err.write(interruptedLine(tally.checked));
        err.flush();
        return interruptedStatus(signal);
    }
    if (options.errorOnEmpty && tally.checked == 0) {
        err.write(messageLine("no drawings found"));
        err.flush();
        return ExitTrouble;
    }
    err.flush();
    return tally.exitStatus();
}

} // namespace blattwart::cli
