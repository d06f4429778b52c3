// SPDX-License-Identifier: MIT
// blattwart-check under limits of open files, processes and address space: the output never
// depends on them. How the limits are set: tests/support/limitedruns.h.
#include "clitest.h"

#include <tests/support/filelimits.h>
#include <tests/support/limitedruns.h>
#include <tests/support/testfiles.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace blattwart::test;

namespace {

// A thread that cannot start is warned about once. Under an address-space limit the pool starts
// only the threads that fit, and only when the checks are slow enough to want them.
enum class Warning { None, One, AtMostOne };

struct LimitCase {
    const char *label;
    const char *limit; // the prlimit option
    const char *jobs;
    Warning warning;       // what standard error says
    bool scarce;           // so few files or so little address space that the sanitizers'
                           // own runtime fails: not under the sanitizers
};

void PrintTo(const LimitCase &row, std::ostream *out) { *out << row.label; }

const LimitCase LimitCases[] = {
    {"FiveOpenFiles", "--nofile=5", "64", Warning::None, true},
    {"SixOpenFiles", "--nofile=6", "64", Warning::None, true},
    {"SixteenOpenFilesManyJobs", "--nofile=16", "1024", Warning::None, true},
    {"OneProcess", "--nproc=1", "200", Warning::One, false},
    {"TwoProcesses", "--nproc=2", "200", Warning::One, false},
    {"SmallAddressSpace", "--as=400000000", "1024", Warning::AtMostOne, true},
    {"SmallerAddressSpace", "--as=250000000", "1024", Warning::AtMostOne, true},
};

class UnderLimits : public testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override
    {
        if (const QString whyNot = m_runs.prepare(checkBinary()); !whyNot.isEmpty())
            GTEST_SKIP() << whyNot.toStdString();
    }

    // The run with a limit, as the unprivileged user; empty when the limit cannot be set here.
    std::optional<CliRun> runLimited(const QString &limit, const QStringList &arguments)
    {
        const std::optional<QStringList> wrapper = m_runs.limitedCommand(limit);
        if (!wrapper)
            return std::nullopt;
        return runBinaryAt(m_runs.program(), arguments, 60000, *wrapper);
    }

    LimitedRuns m_runs;
};

TEST_P(UnderLimits, OutputIsTheSameAsWithoutLimits)
{
    const LimitCase &row = GetParam();
    if (row.scarce && UnderSanitizers)
        GTEST_SKIP() << "the sanitizers' runtime needs more files and address space than that";
    const QStringList common{QStringLiteral("--no-progress"), QStringLiteral("-f"), QStringLiteral("jsonl")};
    const CliRun reference = runBinary(common + QStringList{QStringLiteral("-j"), QStringLiteral("1"), m_runs.folder()});
    ASSERT_EQ(reference.status, 1);
    ASSERT_EQ(parseJsonl(reference.out).size(), 600);

    const std::optional<CliRun> limited
        = runLimited(QString::fromLatin1(row.limit),
                     common + QStringList{QStringLiteral("-j"), QString::fromLatin1(row.jobs), m_runs.folder()});
    if (!limited)
        GTEST_SKIP() << "the limit " << row.limit << " cannot be set here";
    EXPECT_EQ(limited->status, reference.status);
    EXPECT_EQ(limited->out, reference.out);
    const qsizetype lines = limited->err.count('\n');
    switch (row.warning) {
    case Warning::None:
        EXPECT_EQ(limited->err, QByteArray());
        break;
    case Warning::One:
        EXPECT_EQ(lines, 1) << limited->err.toStdString(); // however many threads were refused
        break;
    case Warning::AtMostOne:
        EXPECT_LE(lines, 1) << limited->err.toStdString();
        break;
    }
    if (lines > 0) {
        EXPECT_TRUE(limited->err.startsWith("blattwart-check: warning: ")) << limited->err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, UnderLimits, testing::ValuesIn(LimitCases),
                         [](const testing::TestParamInfo<LimitCase> &row) { return std::string(row.param.label); });

// No file can be opened at all, for longer than a check waits: no verdict, the run stops.
TEST(OutOfFileHandles, RunStopsWithStatusTwoAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("Achse.drw"));
    const QString second = dir.filePath(QStringLiteral("Welle.drw"));
    writeDrawing(first, "ACHSE");
    writeDrawing(second, "WELLE");
    if (UnderSanitizers)
        GTEST_SKIP() << "the sanitizers' runtime opens files of its own";
    CliRun run;
    {
        NoFreeFileHandles shortage;
        if (!shortage.isSet())
            GTEST_SKIP() << "the limit of open files cannot be lowered here";
        run = runInProcess({QStringLiteral("--no-progress"), QStringLiteral("-f"), QStringLiteral("jsonl"),
                            QStringLiteral("-j"), QStringLiteral("8"), first, second});
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QByteArray()); // no record, no summary claiming a whole run
    EXPECT_TRUE(run.err.startsWith(QByteArray("blattwart-check: " + first.toUtf8() + ": Too many open files")))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

} // namespace
