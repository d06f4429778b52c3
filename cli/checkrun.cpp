// SPDX-License-Identifier: MIT
#include "checkrun.h"

#include "checkpipeline.h"
#include "drawingsource.h"
#include "escaping.h"
#include "exitstatus.h"
#include "listencoding.h"
#include "progress.h"
#include "recordformat.h"
#include "stopsignal.h"
#include "tally.h"
#ifdef BLATTWART_HAVE_XLSX
#include "workbookreport.h"
#endif

#include <engine/filenames.h>
#include <engine/pendingreads.h>
#include <engine/threadstart.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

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

// One run of checks into one output. The output, the tally and the progress line belong to the
// calling thread, or to the stop watch once it ends the run (see StuckStop): each step that
// touches them holds the lock.
class CheckRun final
{
public:
    CheckRun(const Options &options, OutputChannel &out, const QString &outputName, OutputChannel &err)
        : m_options(options)
        , m_out(out)
        , m_outputName(outputName)
        , m_err(err)
        , m_format(makeRecordFormat(options.format, options.quiet, csvStyleOf(options)))
        , m_source(options.paths, options.recursive, options.latest)
        , m_progress(err, options.progress && err.isTerminal())
        , m_outputOnTerminal(out.isTerminal())
    {
        if (!options.filesFrom.isEmpty()) {
            QString openError;
            std::FILE *list = openPathList(options.filesFrom, openError);
            m_source.alsoReadPathsFrom(list, options.nullSeparated, options.filesFrom, openError);
        }
    }
    Q_DISABLE_COPY_MOVE(CheckRun)

    DrawingSource &source() { return m_source; }

    // Writes the output's header; false when the output cannot be made (said on standard error).
    bool begin()
    {
#ifdef BLATTWART_HAVE_XLSX
        if (m_options.format == OutputFormat::Xlsx) {
            m_workbook = std::make_unique<WorkbookReport>();
            if (!m_workbook->openError().isEmpty()) {
                m_err.write(errorLine(QStringLiteral("xlsx"), m_workbook->openError()));
                m_err.flush();
                return false;
            }
        }
#endif
        m_format->header(m_bytes);
        m_out.write(m_bytes);
        m_lastFlush = Clock::now();
        return true;
    }

    // Any thread: the formats keep no state.
    void prepare(const WorkItem &item, const CheckResult &result, QByteArray &record) const
    {
        m_format->record(record, item.path, result);
    }

    // In order; false ends the run.
    bool deliver(const WorkItem &item, const CheckResult &result, const QByteArray &record)
    {
        const std::lock_guard lock(m_lock);
        if (item.kind == WorkItem::Kind::Error)
            return deliverError(item);
        // A drawing that could not be opened for want of file handles or memory, for longer
        // than the check waits, got no verdict: the run ends there rather than report one that
        // depends on the limits.
        if (result.OutOfResources) {
            m_outOfResources =
                errorLine(item.path, result.Reason + QStringLiteral("; stopped, nothing after it was checked"));
            return false;
        }
        m_tally.count(result.Verdict);
#ifdef BLATTWART_HAVE_XLSX
        if (m_workbook)
            m_workbook->addRecord(item.path, result);
#endif
        if (!record.isEmpty()) {
            if (m_outputOnTerminal)
                m_progress.erase();
            m_out.write(record);
        }
        m_progress.update(m_tally.checked, m_source.drawingsFound());
        // A write that failed (a closed pipe, a full disk) ends the run too: nobody reads the rest.
        return !m_out.hasFailed();
    }

    // Output on a pipe goes out at least every flushInterval while the run waits for a drawing.
    void beforeWait()
    {
        const std::lock_guard lock(m_lock);
        const Clock::time_point now = Clock::now();
        if (now - m_lastFlush >= flushInterval) {
            m_out.flush();
            m_lastFlush = now;
        }
    }

    // Fewer threads than asked for only make the run slower; it goes on with those it has.
    void warnThreadsRefused(int started, int wanted)
    {
        const std::lock_guard lock(m_lock);
        m_progress.erase();
        const QByteArray warning = QByteArray(programName) + ": warning: no more threads could be started; checking with "
            + QByteArray::number(qMax(started, 1)) + " of " + QByteArray::number(wanted) + " jobs\n";
        m_err.write(warning);
        m_err.flush();
    }

    // The end of a run that ended: the output's end and the exit status.
    int finish()
    {
        const std::lock_guard lock(m_lock);
        m_ended = true;
        if (!m_outOfResources.isEmpty()) {
            m_progress.erase();
            m_out.flush();
            m_err.write(m_outOfResources);
            m_err.flush();
            return ExitTrouble;
        }
        if (m_out.hasFailed() && stopSignal() == 0) {
            m_progress.erase();
            m_err.write(errorLine(m_outputName, m_out.writeError()));
            m_err.flush();
            return ExitTrouble;
        }
        if (!writeEnd())
            return ExitTrouble;
        if (const int signal = stopSignal(); signal != 0)
            return writeInterrupted(signal);
        if (m_options.errorOnEmpty && m_tally.checked == 0) {
            m_err.write(messageLine("no drawings found"));
            m_err.flush();
            return ExitTrouble;
        }
        m_err.flush();
        return m_tally.exitStatus();
    }

    // From the stop watch, for a run that did not heed a stop in time: unless the run has
    // ended meanwhile, writes the end of the output (never in the middle of a record), runs
    // beforeProcessEnds and ends the process with the stop's status.
    void endProcess(const std::function<void()> &beforeProcessEnds)
    {
        const std::lock_guard lock(m_lock);
        if (m_ended)
            return;
        const int status = writeEnd() ? writeInterrupted(stopSignal()) : int(ExitTrouble);
        beforeProcessEnds();
        // On Windows the system gives the held reads up. Elsewhere threads held in a read that
        // the server does not answer keep the process until the read returns; nothing more
        // is done then.
        cancelPendingReads();
        std::_Exit(status);
    }

private:
    using Clock = std::chrono::steady_clock;

    // The machine formats carry an error too, in its place; text has it on standard error only.
    bool deliverError(const WorkItem &item)
    {
        ++m_tally.errors;
        m_progress.erase();
        m_err.write(errorLine(item.path, item.reason));
        QByteArray errorRecord;
#ifdef BLATTWART_HAVE_XLSX
        if (m_workbook)
            m_workbook->addError(item.path, item.reason);
#endif
        m_format->error(errorRecord, item.path, item.reason);
        m_out.write(errorRecord);
        return !m_out.hasFailed();
    }

    // Interrupted or not, the output ends as a whole: every record written is complete, and
    // the text summary counts the drawings that were checked. False: the workbook could not be
    // finished (said on standard error).
    bool writeEnd()
    {
        m_progress.erase();
        m_bytes.truncate(0);
        m_format->footer(m_bytes, m_tally);
        m_out.write(m_bytes);
#ifdef BLATTWART_HAVE_XLSX
        if (m_workbook) {
            if (const QString failure = m_workbook->finish(m_tally, m_reportContext, m_out); !failure.isEmpty()) {
                m_err.write(errorLine(QStringLiteral("xlsx"), failure));
                m_err.flush();
                return false;
            }
        }
#endif
        m_out.flush();
        if (m_out.hasFailed()) {
            m_err.write(errorLine(m_outputName, m_out.writeError()));
            ++m_tally.errors;
        }
        return true;
    }

    int writeInterrupted(int signal)
    {
        m_err.write(interruptedLine(m_tally.checked));
        m_err.flush();
        return interruptedStatus(signal);
    }

    const Options &m_options;
    OutputChannel &m_out;
    const QString &m_outputName;
    OutputChannel &m_err;
    const std::unique_ptr<RecordFormat> m_format;
    DrawingSource m_source;
    Progress m_progress;
    const bool m_outputOnTerminal;
    std::mutex m_lock;
    Tally m_tally;
    QByteArray m_bytes;
    QByteArray m_outOfResources;
    Clock::time_point m_lastFlush;
    bool m_ended = false; // the end of the output is written
#ifdef BLATTWART_HAVE_XLSX
    ReportContext m_reportContext{m_options.paths, m_options.filesFrom, QDateTime::currentDateTime()};
    std::unique_ptr<WorkbookReport> m_workbook;
#endif
};

// Watches for a stop signal while a run goes on, and has a run that does not heed it within
// stopGrace ended from here (StuckStop::EndsProcess). Under a limit of processes that leaves no
// thread for it, the run goes on without: a stop is heeded at the run's next step, as always.
class StopWatch final
{
public:
    explicit StopWatch(std::function<void()> endProcess)
    {
        const bool started = startThread(m_thread, [this, endProcess = std::move(endProcess)] {
            StopSignalsAside::takeStopSignalsHere();
            std::unique_lock watch(m_lock);
            while (!m_runDone && stopSignal() == 0)
                m_wake.wait_for(watch, stopPollInterval);
            // The run heeds the stop at its next step; only one that does not come in time is
            // ended from here.
            if (m_runDone || m_wake.wait_for(watch, stopGrace, [this] { return m_runDone; }))
                return;
            watch.unlock();
            endProcess();
        });
        if (!started)
            StopSignalsAside::takeStopSignalsHere();
    }
    Q_DISABLE_COPY_MOVE(StopWatch)

    // The run is done: the watch ends.
    ~StopWatch()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard watch(m_lock);
            m_runDone = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_runDone = false; // guarded by m_lock
    std::thread m_thread;
};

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
    CheckRun run(options, out, outputName, err);
    if (!run.begin())
        return ExitTrouble;
    std::optional<StopWatch> stopWatch;
    if (stuckStop == StuckStop::EndsProcess)
        stopWatch.emplace([&] { run.endProcess(beforeProcessEnds); });

    OrderedResults::Options ordered;
    ordered.jobs = effectiveJobs(options);
    ordered.beforeWait = [&] { run.beforeWait(); };
    ordered.threadsRefused = [&](int started, int wanted) { run.warnThreadsRefused(started, wanted); };
    checkInOrder(
        run.source(), ordered,
        [&](const WorkItem &item, const CheckResult &result, QByteArray &record) { run.prepare(item, result, record); },
        [&](const WorkItem &item, const CheckResult &result, const QByteArray &record) {
            return run.deliver(item, result, record);
        },
        [] { return stopSignal() != 0; });
    return run.finish(); // before the stop watch ends: a stop that comes now is heeded here
}

} // namespace blattwart::cli
