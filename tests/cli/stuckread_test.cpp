// SPDX-License-Identifier: MIT
// The first stop signal ends a run at once, whatever it waits for: a check whose read a server
// does not answer (a FUSE view that stops answering), a list of PATHs that never ends or never
// comes. The records complete by then are written and the run says it was interrupted; a
// process whose thread the kernel holds in such a read ends when the read returns.
#include "clitest.h"

#include <tests/support/stallingshare.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

extern char **environ; // for posix_spawn

using namespace blattwart;
using namespace blattwart::test;

namespace {

// The program (or another command), its standard output and error going to files of folder.
pid_t spawnInto(const QStringList &command, const QTemporaryDir &folder)
{
    std::vector<QByteArray> arguments;
    for (const QString &each : command)
        arguments.push_back(QFile::encodeName(each));
    std::vector<char *> argv;
    for (QByteArray &each : arguments)
        argv.push_back(each.data());
    argv.push_back(nullptr);
    const QByteArray out = QFile::encodeName(folder.filePath(QStringLiteral("out")));
    const QByteArray err = QFile::encodeName(folder.filePath(QStringLiteral("err")));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Polls until the file holds text, at most timeoutMs (a guard against a hang, not a measure).
bool waitForText(const QString &path, const QByteArray &text, int timeoutMs = 10000)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (contents(path).contains(text))
            return true;
        ::usleep(10000);
    }
    return false;
}

// Waits for the process at most timeoutMs; false, and the process killed, when it did not end.
bool waitForEnd(pid_t pid, int &status, int timeoutMs = 20000)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

struct SignalRow {
    int signal;
    const char *name;
};

void PrintTo(const SignalRow &row, std::ostream *out) { *out << "SIG" << row.name; }

class StuckRead : public testing::TestWithParam<SignalRow> {};

TEST_P(StuckRead, FirstSignalSaysSoAtOnceAndTheProgramEndsWhenTheReadReturns)
{
    const SignalRow &row = GetParam();
    StallingShare share(QStringLiteral("haengt"));
    if (share.path().isEmpty())
        GTEST_SKIP() << share.whyNot().toStdString();
    writeDrawing(share.sourcePath() + QStringLiteral("/haengt.drw"), "HAENGT"); // first in order
    writeDrawing(share.sourcePath() + QStringLiteral("/welle.drw"), "WELLE");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const pid_t pid = spawnInto({checkBinary(), QStringLiteral("--no-progress"), share.path()}, folder);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(share.waitUntilStalled()) << "the check never reached the read";
    ASSERT_EQ(::kill(pid, row.signal), 0);

    const QString err = folder.filePath(QStringLiteral("err"));
    const bool told = waitForText(err, "interrupted after 0 drawings\n");
    // The check's thread is held in the read: the process cannot end before it returns.
    int status = 0;
    const bool endedBeforeRelease = ::waitpid(pid, &status, WNOHANG) == pid;
    share.release();
    const bool ended = endedBeforeRelease || waitForEnd(pid, status);

    EXPECT_TRUE(told) << "standard error: " << contents(err).toStdString();
    ASSERT_TRUE(ended) << "the program did not end once the read returned";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + row.signal);
    EXPECT_EQ(contents(err), "blattwart-check: interrupted after 0 drawings\n");
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("out"))), "0 files checked, 0 mismatches, 0 unreadable\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, StuckRead,
                         testing::Values(SignalRow{SIGINT, "INT"}, SignalRow{SIGTERM, "TERM"}, SignalRow{SIGHUP, "HUP"}),
                         [](const testing::TestParamInfo<SignalRow> &row) { return std::string(row.param.name); });

// The checks before the one that does not return go out in their order.
TEST(StuckReadBehindOthers, TheRecordsBeforeItAreWritten)
{
    StallingShare share(QStringLiteral("haengt"));
    if (share.path().isEmpty())
        GTEST_SKIP() << share.whyNot().toStdString();
    for (const char *name : {"achse.drw", "bolzen.drw", "haengt.drw", "welle.drw"})
        writeDrawing(share.sourcePath() + QLatin1Char('/') + QLatin1String(name), "NABE");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const pid_t pid = spawnInto({checkBinary(), QStringLiteral("--no-progress"), QStringLiteral("-f"),
                                 QStringLiteral("csv"), share.path()}, folder);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(share.waitUntilStalled());
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    const bool told = waitForText(folder.filePath(QStringLiteral("err")), "interrupted after 2 drawings\n");
    share.release();
    int status = 0;
    ASSERT_TRUE(waitForEnd(pid, status));
    EXPECT_TRUE(told) << contents(folder.filePath(QStringLiteral("err"))).toStdString();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130);
    const QList<QStringList> rows = parseCsv(contents(folder.filePath(QStringLiteral("out"))));
    ASSERT_EQ(rows.size(), 3); // the header, achse, bolzen
    EXPECT_EQ(rows.at(1).value(0), share.path() + QStringLiteral("/achse.drw"));
    EXPECT_EQ(rows.at(2).value(0), share.path() + QStringLiteral("/bolzen.drw"));
}

struct EndlessList {
    const char *name;
    const char *writer; // a shell command that writes to the FIFO "$1"
    bool nulSeparated;
};

void PrintTo(const EndlessList &row, std::ostream *out) { *out << row.name; }

class ListThatNeverEnds : public testing::TestWithParam<EndlessList> {};

TEST_P(ListThatNeverEnds, SigtermEndsTheRun)
{
    const EndlessList &row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("liste"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTemporaryDir writerFolder;
    ASSERT_TRUE(writerFolder.isValid());
    const pid_t writer = spawnInto({QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(row.writer),
                                    QStringLiteral("sh"), fifo}, writerFolder);
    ASSERT_GT(writer, 0);
    QStringList command{checkBinary(), QStringLiteral("--no-progress"), QStringLiteral("--files-from"), fifo};
    if (row.nulSeparated)
        command.append(QStringLiteral("-0"));
    const pid_t pid = spawnInto(command, folder);
    ASSERT_GT(pid, 0);
    ::usleep(300000); // well into the list; what follows does not depend on how far
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    const bool ended = waitForEnd(pid, status);
    ::kill(writer, SIGKILL);
    int writerStatus = 0;
    ::waitpid(writer, &writerStatus, 0);

    ASSERT_TRUE(ended) << "still running after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(contents(folder.filePath(QStringLiteral("err"))).endsWith("blattwart-check: interrupted after 0 drawings\n"))
        << contents(folder.filePath(QStringLiteral("err"))).left(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Lists, ListThatNeverEnds,
                         testing::Values(EndlessList{"ALineWithoutEnd", "yes x | tr -d '\\n' > \"$1\"", false},
                                         EndlessList{"EmptyNamesWithoutEnd", "yes '' | tr '\\n' '\\0' > \"$1\"", true},
                                         EndlessList{"AListThatNeverComes", "exec sleep 600 > \"$1\"", false}),
                         [](const testing::TestParamInfo<EndlessList> &row) { return std::string(row.param.name); });

} // namespace
