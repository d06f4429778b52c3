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
#include <engine/pendingreads.h>
#include <engine/systemerror.h>

#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace blattwart::cli {

namespace {

constexpr char programName[] = "blattwart-check";

// Output on a pipe goes out at least this often while the run waits for a slow drawing.
constexpr std::chrono::milliseconds flushInterval{100};

// How often the stop watch looks for a stop signal, and how long it gives the run to heed one.
constexpr std::chrono::milliseconds stopPollInterval{50};
constexpr std::chrono::milliseconds stopGrace{250};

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

int runProgram(const QStringList &arguments, OutputChannel &out, OutputChannel &err, StuckStop stuckStop)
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
    return runChecks(parsed.options, out, err, stuckStop);
}

int runChecks(const Options &options, OutputChannel &out, OutputChannel &err, StuckStop stuckStop)
{
    if (options.outputFile.isEmpty() || options.outputFile == QLatin1String("-"))
        return checkInto(options, out, QStringLiteral("standard output"), err, stuckStop, [] {});
    FileChannel file(options.outputFile);
    if (!file.openError().isEmpty()) {
        err.write(errorLine(options.outputFile, file.openError()));
        err.flush();
        return ExitTrouble;
    }
    // A run ended by a stop it could not heed in time (see StuckStop) puts its report in place
    // before the process ends, as an interrupted run does.
    const int status = checkInto(options, file, options.outputFile, err, stuckStop, [&file] {
        if (!file.hasFailed())
            file.commit();
    });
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

int checkInto(const Options &options, OutputChannel &out, const QString &outputName, OutputChannel &err,
              StuckStop stuckStop, const std::function<void()> &beforeProcessEnds)
{
    // Only the stop watch takes the stop signals while the run's threads exist (see
    // StopSignalsAside): so the first one is heeded even while a read holds the thread that
    // the kernel would otherwise pick.
    const StopSignalsAside signalsToTheWatch(stuckStop == StuckStop::EndsProcess);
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
    // The output, the tally and the progress line belong to this thread, or to the stop watch
    // once it ends the run (see StuckStop).
    std::mutex outputLock;
    bool ended = false; // guarded by outputLock: the end of the output is written
    auto deliver = [&](const WorkItem &item, const CheckResult &result, const QByteArray &record) {
        const std::lock_guard lock(outputLock);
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
        const std::lock_guard lock(outputLock);
        const Clock::time_point now = Clock::now();
        if (now - lastFlush >= flushInterval) {
            out.flush();
            lastFlush = now;
        }
    };
    // Fewer threads than asked for only make the run slower; it goes on with those it has.
    auto threadsRefused = [&](int started, int wanted) {
        const std::lock_guard lock(outputLock);
        progress.erase();
        err.write(QByteArray(QByteArray(programName) + ": warning: no more threads could be started; checking with "
                             + QByteArray::number(qMax(started, 1)) + " of " + QByteArray::number(wanted) + " jobs\n"));
        err.flush();
    };
    // Interrupted or not, the output ends as a whole: every record written is complete, and
    // the text summary counts the drawings that were checked. False: the workbook could not be
    // finished (said on standard error).
    auto writeEnd = [&] {
        progress.erase();
        bytes.truncate(0);
        format->footer(bytes, tally);
        out.write(bytes);
#ifdef BLATTWART_HAVE_XLSX
        if (workbook) {
            if (const QString failure = workbook->finish(tally, reportContext, out); !failure.isEmpty()) {
                err.write(errorLine(QStringLiteral("xlsx"), failure));
                err.flush();
                return false;
            }
        }
#endif
        out.flush();
        if (out.hasFailed()) {
            err.write(errorLine(outputName, out.writeError()));
            ++tally.errors;
        }
        return true;
    };
    auto writeInterrupted = [&](int signal) {
        err.write(interruptedLine(tally.checked));
        err.flush();
        return interruptedStatus(signal);
    };

    std::mutex watchLock;
    std::condition_variable watchWake;
    bool runDone = false; // guarded by watchLock
    std::thread stopWatch;
    // Under a limit of processes that leaves no thread for it, the run goes on without: a stop
    // is heeded at the run's next step, as always.
    const auto startStopWatch = [&](auto &&watch) {
        try {
            stopWatch = std::thread([watch = std::forward<decltype(watch)>(watch)]() mutable {
                StopSignalsAside::takeStopSignalsHere();
                watch();
            });
        } catch (const std::system_error &) {
            StopSignalsAside::takeStopSignalsHere();
        }
    };
    if (stuckStop == StuckStop::EndsProcess) {
        startStopWatch([&] {
            std::unique_lock watch(watchLock);
            while (!runDone && stopSignal() == 0)
                watchWake.wait_for(watch, stopPollInterval);
            // The run heeds the stop at its next step; only one that does not come in time is
            // ended from here.
            if (runDone || watchWake.wait_for(watch, stopGrace, [&] { return runDone; }))
                return;
            watch.unlock();
            const std::lock_guard lock(outputLock); // never in the middle of a record
            if (ended)
                return;
            const int status = writeEnd() ? writeInterrupted(stopSignal()) : int(ExitTrouble);
            beforeProcessEnds();
            // On Windows the system gives the held reads up. Elsewhere threads held in a read that
            // the server does not answer keep the process until the read returns; nothing more
            // is done then.
            cancelPendingReads();
            std::_Exit(status);
        });
    }
    const auto endWatch = [&] {
        if (!stopWatch.joinable())
            return;
        {
            const std::lock_guard watch(watchLock);
            runDone = true;
        }
        watchWake.notify_all();
        stopWatch.join();
    };

    OrderedResults::Options run;
    run.jobs = effectiveJobs(options);
    run.beforeWait = beforeWait;
    run.threadsRefused = threadsRefused;
    checkInOrder(source, run, prepare, deliver, [] { return stopSignal() != 0; });
    const int status = [&] {
        const std::lock_guard lock(outputLock);
        ended = true;
        if (!outOfResources.isEmpty()) {
            progress.erase();
            out.flush();
            err.write(outOfResources);
            err.flush();
            return int(ExitTrouble);
        }
        if (out.hasFailed() && stopSignal() == 0) {
            progress.erase();
            err.write(errorLine(outputName, out.writeError()));
            err.flush();
            return int(ExitTrouble);
        }
        if (!writeEnd())
            return int(ExitTrouble);
        if (const int signal = stopSignal(); signal != 0)
            return writeInterrupted(signal);
        if (options.errorOnEmpty && tally.checked == 0) {
            err.write(messageLine("no drawings found"));
            err.flush();
            return int(ExitTrouble);
        }
        err.flush();
        return tally.exitStatus();
    }();
    endWatch();
    return status;
}

} // namespace blattwart::cli
