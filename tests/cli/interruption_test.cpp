// SPDX-License-Identifier: MIT
// A run that a signal ends early: no check starts after it, every record written is whole and in
// order, the text summary counts what was checked, one line on standard error tells it, and the
// exit status is the signal's, as a shell gives it.
#include "clitest.h"

#include <cli/checkrun.h>
#include <cli/outputchannel.h>
#include <cli/stopsignal.h>
#include <engine/drawingcheck.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#ifndef Q_OS_WIN
#include <cerrno>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <cli/stopsignal_win.h>

#include <windows.h>
#endif

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
extern char **environ; // for posix_spawn
#endif

using namespace blattwart;
using namespace blattwart::test;

namespace {

// Standard output that asks the run to stop, as SIGTERM does, once it holds a number of lines.
class StoppingChannel final : public cli::OutputChannel
{
public:
    explicit StoppingChannel(qsizetype linesBeforeStop)
        : m_linesBeforeStop(linesBeforeStop)
    {
    }

    void write(QByteArrayView bytes) override
    {
        m_bytes.append(bytes);
        if (m_bytes.count('\n') >= m_linesBeforeStop)
            cli::requestStop(SIGTERM);
    }
    void flush() override {}
    bool isTerminal() const override { return false; }
    QString writeError() const override { return {}; }

    const QByteArray &bytes() const { return m_bytes; }

private:
    qsizetype m_linesBeforeStop;
    QByteArray m_bytes;
};

struct StopCase {
    const char *format;
    int headerLines; // lines before the first record
    const char *jobs;
};

void PrintTo(const StopCase &row, std::ostream *out) { *out << row.format << " -j" << row.jobs; }

class StopRequest : public testing::TestWithParam<StopCase>
{
protected:
    void SetUp() override
    {
        cli::clearStopRequest();
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 40; ++i) // every one a mismatch: a line of text output each
            writeDrawing(dir.filePath(QStringLiteral("teil%1.drw").arg(i, 2, 10, QLatin1Char('0'))), "NABE");
    }
    void TearDown() override { cli::clearStopRequest(); }

    QTemporaryDir dir;
};

// The lines of bytes, each with its line end.
QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype stop = end < 0 ? bytes.size() : end + 1;
        lines.append(bytes.mid(start, stop - start));
        start = stop;
    }
    return lines;
}

TEST_P(StopRequest, EndsTheRunAfterWholeRecordsInOrder)
{
    const StopCase &row = GetParam();
    const QStringList arguments{QStringLiteral("--no-progress"), QStringLiteral("-f"), QString::fromLatin1(row.format),
                                QStringLiteral("-j"), QString::fromLatin1(row.jobs), QDir::toNativeSeparators(dir.path())};
    const CliRun whole = runInProcess(arguments);
    ASSERT_EQ(whole.status, 1);
    const QList<QByteArray> wholeLines = linesOf(whole.out);

    constexpr int recordsBeforeStop = 3;
    StoppingChannel out(row.headerLines + recordsBeforeStop);
    cli::BufferChannel err;
    const int status = cli::runProgram(arguments, out, err);

    EXPECT_EQ(status, 128 + SIGTERM);
    const QList<QByteArray> lines = linesOf(out.bytes());
    const bool text = QByteArray(row.format) == "text";
    const qsizetype records = lines.size() - row.headerLines - (text ? 1 : 0);
    // One job: nothing after the stop is checked. More: the checks under way end and go out.
    if (QByteArray(row.jobs) == "1")
        EXPECT_EQ(records, recordsBeforeStop);
    else
        EXPECT_GE(records, recordsBeforeStop);
    ASSERT_LE(records, 40);
    for (qsizetype i = 0; i < row.headerLines + records; ++i)
        EXPECT_EQ(lines.at(i), wholeLines.at(i)) << i;
    if (text) {
        EXPECT_EQ(lines.last(), QByteArray::number(records) + " files checked, " + QByteArray::number(records)
                                    + " mismatches, 0 unreadable\n");
    }
    EXPECT_EQ(err.bytes(), "blattwart-check: interrupted after " + QByteArray::number(records) + " drawings\n");
}

INSTANTIATE_TEST_SUITE_P(Formats, StopRequest,
                         testing::Values(StopCase{"text", 0, "1"}, StopCase{"csv", 1, "1"}, StopCase{"jsonl", 0, "1"},
                                         StopCase{"text", 0, "8"}, StopCase{"csv", 1, "8"}, StopCase{"jsonl", 0, "8"}),
                         [](const testing::TestParamInfo<StopCase> &row) {
                             return std::string(row.param.format) + "Jobs" + row.param.jobs;
                         });

TEST(StopRequestBeforeTheRun, ChecksNothingAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    cli::clearStopRequest();
    cli::requestStop(SIGINT);
    cli::requestStop(SIGTERM); // the first request holds
    const CliRun run = runInProcess({QStringLiteral("--error-on-empty"), QDir::toNativeSeparators(dir.path())});
    cli::clearStopRequest();
    EXPECT_EQ(run.status, 130);
    EXPECT_EQ(run.out, "0 files checked, 0 mismatches, 0 unreadable\n");
    EXPECT_EQ(run.err, "blattwart-check: interrupted after 0 drawings\n"); // not "no drawings found"
}

#ifdef Q_OS_WIN
// Ctrl+C and Ctrl+Break ask the run to stop; a second one, and closing the console, are left to
// the system's handler, which ends the program.
TEST(ConsoleControl, FirstInterruptionStopsTheRunTheSecondIsTheSystems)
{
    cli::clearStopRequest();
    EXPECT_FALSE(cli::takeConsoleControl(CTRL_CLOSE_EVENT));
    EXPECT_EQ(cli::stopSignal(), 0);
    EXPECT_TRUE(cli::takeConsoleControl(CTRL_BREAK_EVENT));
    EXPECT_EQ(cli::stopSignal(), SIGBREAK);
    EXPECT_FALSE(cli::takeConsoleControl(CTRL_C_EVENT));
    cli::clearStopRequest();
    EXPECT_TRUE(cli::takeConsoleControl(CTRL_C_EVENT));
    EXPECT_EQ(cli::stopSignal(), SIGINT);
    EXPECT_FALSE(cli::takeConsoleControl(CTRL_C_EVENT));
    cli::clearStopRequest();
}
#else
// The real program and real signals. Its standard output is a pipe that nobody reads until the
// signal is sent, so the run is held in the middle of a folder far larger than what the pipe
// and the checks in flight take.
constexpr int drawingCount = 12000;

class Signals : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        ASSERT_TRUE(folder->isValid());
        const QByteArray bytes = drawingBytes("NABE");
        for (int i = 0; i < drawingCount; ++i)
            writeFile(folder->filePath(QStringLiteral("teil%1.drw").arg(i, 5, 10, QLatin1Char('0'))), bytes);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    struct Running {
        pid_t pid = -1;
        int out = -1;
        int err = -1;
    };

    static Running start(const char *format)
    {
        Running running;
        int outPipe[2];
        int errPipe[2];
        if (::pipe(outPipe) != 0 || ::pipe(errPipe) != 0)
            return running;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        posix_spawn_file_actions_addclose(&actions, errPipe[0]);
        const QByteArray binary = QFile::encodeName(checkBinary());
        const QByteArray path = QFile::encodeName(folder->path());
        const char *argv[] = {binary.constData(), "--no-progress", "-f", format, path.constData(), nullptr};
        const int spawned = ::posix_spawn(&running.pid, binary.constData(), &actions, nullptr,
                                          const_cast<char *const *>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        running.out = outPipe[0];
        running.err = errPipe[0];
        if (spawned != 0)
            running.pid = -1;
        return running;
    }

    // The signals of a line of the program's status in /proc ("SigCgt:", "SigIgn:") as a mask.
    static std::optional<quint64> signalMask(pid_t pid, const QByteArray &key)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().toULongLong(nullptr, 16);
        }
        return std::nullopt;
    }

    static bool holds(quint64 mask, int signal) { return ((mask >> (signal - 1)) & 1) != 0; }

    // Waits until the program catches the signal, or no longer catches it (wanted false), for
    // at most 20 seconds (a guard against a hang, not a measure).
    static bool waitUntilCaught(pid_t pid, int signal, bool wanted)
    {
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const std::optional<quint64> caught = signalMask(pid, "SigCgt:");
            if (!caught)
                return false;
            if (holds(*caught, signal) == wanted)
                return true;
            ::usleep(10000);
        }
        return false;
    }

    // Waits until the program's standard output is as full as the pipe takes: the program is
    // then held writing, in the middle of the run (for at most 40 seconds, against a hang: a sanitizer build on a
    // loaded machine writes slowly).
    static bool waitUntilHeld(const Running &running)
    {
        for (int attempt = 0; attempt < 4000; ++attempt) {
            int waiting = 0;
            if (::ioctl(running.out, FIONREAD, &waiting) != 0)
                return false;
            if (waiting >= 60000) // of the pipe's 65536 bytes, less than stdio's buffer
                return true;
            ::usleep(10000);
        }
        return false;
    }

    // Reads both pipes to their end, then waits for the program.
    static void finish(Running &running, QByteArray &out, QByteArray &err, int &status)
    {
        pollfd fds[2] = {{running.out, POLLIN, 0}, {running.err, POLLIN, 0}};
        QByteArray *sinks[2] = {&out, &err};
        int open = 2;
        while (open > 0 && ::poll(fds, 2, 60000) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (fds[i].fd < 0 || fds[i].revents == 0)
                    continue;
                char buffer[65536];
                const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                if (got > 0) {
                    sinks[i]->append(buffer, got);
                } else if (got == 0 || errno != EINTR) {
                    ::close(fds[i].fd);
                    fds[i].fd = -1;
                    --open;
                }
            }
        }
        for (const pollfd &fd : fds)
            if (fd.fd >= 0)
                ::close(fd.fd);
        if (open > 0)
            ::kill(running.pid, SIGKILL);
        ::waitpid(running.pid, &status, 0);
    }

    static QTemporaryDir *folder;
};

QTemporaryDir *Signals::folder = nullptr;

struct SignalCase {
    int signal;
    const char *format;
};

void PrintTo(const SignalCase &row, std::ostream *out) { *out << row.signal << " " << row.format; }

class EachSignal : public Signals, public testing::WithParamInterface<SignalCase> {};

TEST_P(EachSignal, EndsTheRunAtARecordBoundaryWithItsStatus)
{
    const SignalCase &row = GetParam();
    Running running = start(row.format);
    ASSERT_GT(running.pid, 0);
    ASSERT_TRUE(waitUntilCaught(running.pid, row.signal, true)) << "the program does not catch the signal";
    ASSERT_TRUE(waitUntilHeld(running));
    ASSERT_EQ(::kill(running.pid, row.signal), 0);
    QByteArray out;
    QByteArray err;
    int status = 0;
    finish(running, out, err, status);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + row.signal);
    ASSERT_TRUE(err.startsWith("blattwart-check: interrupted after ")) << err.toStdString();
    ASSERT_TRUE(err.endsWith(" drawings\n")) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    const qsizetype told = err.mid(35, err.size() - 35 - 10).toLongLong();

    // Whole records, the first ones of the folder in their order.
    QStringList paths;
    const QByteArray format(row.format);
    if (format == "jsonl") {
        for (const QJsonObject &record : parseJsonl(out))
            paths.append(record.value(QStringLiteral("path")).toString());
    } else if (format == "csv") {
        const QList<QStringList> rows = parseCsv(out);
        ASSERT_FALSE(rows.isEmpty());
        for (const QStringList &csvRow : rows.mid(1))
            paths.append(csvRow.value(0));
    } else {
        ASSERT_TRUE(out.endsWith('\n'));
        QList<QByteArray> lines = out.chopped(1).split('\n');
        EXPECT_EQ(lines.takeLast(),
                  QByteArray::number(told) + " files checked, " + QByteArray::number(told) + " mismatches, 0 unreadable");
        for (const QByteArray &line : lines) {
            const qsizetype colon = line.indexOf(".drw: mismatch, found \"NABE\", expected \"TEIL");
            ASSERT_GT(colon, 0) << line.toStdString();
            paths.append(QString::fromUtf8(line.left(colon + 4)));
        }
    }
    EXPECT_EQ(paths.size(), told);
    EXPECT_LT(told, drawingCount); // stopped in the middle
    for (qsizetype i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(paths.at(i), folder->filePath(QStringLiteral("teil%1.drw").arg(i, 5, 10, QLatin1Char('0')))) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignal,
                         testing::Values(SignalCase{SIGINT, "text"}, SignalCase{SIGINT, "csv"}, SignalCase{SIGINT, "jsonl"},
                                         SignalCase{SIGTERM, "text"}, SignalCase{SIGTERM, "csv"}, SignalCase{SIGTERM, "jsonl"},
                                         SignalCase{SIGHUP, "text"}, SignalCase{SIGHUP, "csv"}, SignalCase{SIGHUP, "jsonl"}),
                         [](const testing::TestParamInfo<SignalCase> &row) {
                             const char *name = row.param.signal == SIGINT ? "Int" : row.param.signal == SIGTERM ? "Term" : "Hup";
                             return std::string(name) + row.param.format;
                         });

TEST_F(Signals, ASecondInterruptionEndsTheProgramAtOnce)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "ThreadSanitizer keeps a handler of its own for every signal a program catches, so "
                    "the kernel never shows the first one taken";
#endif
    Running running = start("jsonl");
    ASSERT_GT(running.pid, 0);
    ASSERT_TRUE(waitUntilCaught(running.pid, SIGINT, true)) << "the program does not catch SIGINT";
    ASSERT_TRUE(waitUntilHeld(running));
    ASSERT_EQ(::kill(running.pid, SIGINT), 0);
    // The first is taken: the program goes on to the end of what it has checked (held here by
    // the pipe nobody reads), and the next one is the system's.
    ASSERT_TRUE(waitUntilCaught(running.pid, SIGINT, false)) << "the first SIGINT was not taken";
    ASSERT_EQ(::kill(running.pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(running.pid, &status, 0), running.pid);
    ::close(running.out);
    ::close(running.err);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

// Started with SIGHUP ignored (nohup), the program leaves it ignored; the others still stop it.
TEST_F(Signals, ASignalIgnoredAtTheStartStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    Running running = start("csv"); // inherits the ignored SIGHUP
    ::sigaction(SIGHUP, &before, nullptr);
    ASSERT_GT(running.pid, 0);
    ASSERT_TRUE(waitUntilCaught(running.pid, SIGTERM, true)) << "the program does not catch SIGTERM";
    EXPECT_FALSE(holds(signalMask(running.pid, "SigCgt:").value_or(0), SIGHUP));
    EXPECT_TRUE(holds(signalMask(running.pid, "SigIgn:").value_or(0), SIGHUP));
    ASSERT_EQ(::kill(running.pid, SIGTERM), 0);
    QByteArray out;
    QByteArray err;
    int status = 0;
    finish(running, out, err, status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}
#endif

} // namespace
