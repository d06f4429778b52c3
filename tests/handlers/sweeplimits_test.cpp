// SPDX-License-Identifier: MIT
// The folder sweep under limits of open files, processes and address space: what the user sees
// never depends on them, and threads the system refuses to start are done without, with one
// warning. How the limits are set: tests/support/limitedruns.h.
#include <tests/support/filelimits.h>
#include <tests/support/limitedruns.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace blattwart::test {
namespace {

struct SweepRun {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

struct SweepLimitCase {
    const char *label;
    const char *limit; // the prlimit option
    int checksInFlight;
    bool warns;  // one line on standard error: the threads refused
    bool scarce; // too little for the sanitizers' own runtime
};

void PrintTo(const SweepLimitCase &row, std::ostream *out) { *out << row.label; }

const SweepLimitCase SweepLimitCases[] = {
    {"SixOpenFiles", "--nofile=6", 64, false, true},
    {"TwelveOpenFilesManyChecks", "--nofile=12", 1024, false, true},
    {"OneProcess", "--nproc=1", 200, true, false},
    {"SmallAddressSpace", "--as=400000000", 1024, false, true},
};

class SweepUnderLimits : public testing::TestWithParam<SweepLimitCase> {
protected:
    void SetUp() override
    {
        if (const QString whyNot = m_runs.prepare(QStringLiteral(SWEEP_UNDER_LIMITS)); !whyNot.isEmpty())
            GTEST_SKIP() << whyNot.toStdString();
        ASSERT_TRUE(QDir(m_runs.folder()).mkdir(QStringLiteral("ordner.drw"))); // a folder: not listed
    }

    SweepRun runSweep(const QStringList &wrapper, int checksInFlight)
    {
        QStringList command = wrapper;
        command << m_runs.program() << m_runs.folder() << QString::number(checksInFlight);
        QProcess process;
        process.start(command.first(), command.mid(1));
        SweepRun result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    // The run with a limit, as the unprivileged user; empty when the limit cannot be set here.
    std::optional<SweepRun> runLimited(const QString &limit, int checksInFlight)
    {
        const std::optional<QStringList> wrapper = m_runs.limitedCommand(limit);
        if (!wrapper)
            return std::nullopt;
        return runSweep(*wrapper, checksInFlight);
    }

    LimitedRuns m_runs;
};

TEST_P(SweepUnderLimits, ScreenIsTheSameAsOneCheckAfterTheOther)
{
    const SweepLimitCase &row = GetParam();
    if (row.scarce && UnderSanitizers)
        GTEST_SKIP() << "the sanitizers' runtime needs more files and address space than that";
    const SweepRun reference = runSweep({}, 1);
    ASSERT_EQ(reference.status, 0);
    ASSERT_TRUE(reference.out.endsWith("\nTEIL599\n600 files checked\n")) << reference.out.toStdString();
    ASSERT_EQ(reference.out.count('\n'), 67 + 2); // teil0, teil9, ... teil594 mismatch

    const std::optional<SweepRun> limited = runLimited(QString::fromLatin1(row.limit), row.checksInFlight);
    if (!limited)
        GTEST_SKIP() << "the limit " << row.limit << " cannot be set here";
    EXPECT_EQ(limited->status, 0) << limited->err.toStdString();
    EXPECT_EQ(limited->out, reference.out);
    if (row.warns) {
        EXPECT_EQ(limited->err.count('\n'), 1) << limited->err.toStdString(); // however many were refused
        EXPECT_TRUE(limited->err.contains("refused to start threads")) << limited->err.toStdString();
    } else {
        EXPECT_EQ(limited->err.count('\n'), 0) << limited->err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SweepUnderLimits, testing::ValuesIn(SweepLimitCases),
                         [](const testing::TestParamInfo<SweepLimitCase> &row) { return std::string(row.param.label); });

} // namespace
} // namespace blattwart::test
