// SPDX-License-Identifier: MIT
// blattwart-check.exe given its command line as a Windows user types it in cmd.
#include "clitest.h"

#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace blattwart::test;

namespace {

// Runs the program with the command line exactly as given after its name, quotes and all, as
// cmd hands it on.
CliRun runWithCommandLine(const QString &commandLine)
{
    QProcess process;
    process.setProgram(checkBinary());
    process.setNativeArguments(commandLine);
    process.start();
    // Under Wine on a busy machine a start now and then fails at once; a second one goes through.
    if (!process.waitForStarted(30000))
        process.start();
    CliRun run;
    if (!process.waitForStarted(30000)) {
        ADD_FAILURE() << "blattwart-check did not start: " << process.errorString().toStdString();
        return run;
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "blattwart-check did not end (" << process.errorString().toStdString()
                      << "): " << commandLine.toStdString();
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QStringList pathsOf(const QByteArray &jsonl)
{
    QStringList paths;
    for (const QJsonObject &record : parseJsonl(jsonl))
        paths.append(record.value(QStringLiteral("verdict")).toString() + u' ' + record.value(QStringLiteral("path")).toString());
    return paths;
}

class WindowsCommandLine : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = QDir::toNativeSeparators(dir.path());
        for (const char *name : {"b.drw", "A.drw.10", "A.drw.2", "notes.txt", "Größe.drw"})
            writeDrawing(folder + u'\\' + QString::fromUtf8(name), "X");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Teile.drw.d")));
        writeDrawing(folder + QStringLiteral("\\Teile.drw.d\\t.drw"), "T");
    }

    QString in(const char *name) const { return folder + u'\\' + QString::fromUtf8(name); }

    QTemporaryDir dir;
    QString folder;
};

// A pattern stands for the files and folders that match it, in natural order; a folder among
// them stands for its drawings. One that matches nothing is an error record of its own.
TEST_F(WindowsCommandLine, PatternsAreExpanded)
{
    const CliRun run = runWithCommandLine(QStringLiteral("-f jsonl \"%1\\*.drw*\" %1\\*.dwg").arg(folder));
    EXPECT_EQ(pathsOf(run.out), (QStringList{u"mismatch "_qs + in("A.drw.2"), u"mismatch "_qs + in("A.drw.10"),
                                             u"mismatch "_qs + in("b.drw"), u"mismatch "_qs + in("Größe.drw"),
                                             u"match "_qs + in("Teile.drw.d\\t.drw"), u"error "_qs + in("*.dwg")}));
    EXPECT_EQ(run.err, "blattwart-check: " + in("*.dwg").toUtf8() + ": No file or folder matches this pattern\n");
    EXPECT_EQ(run.status, 2);
    // Written relative to the current folder, it is reported as an absolute path, as other
    // errors are.
    QProcess relative;
    relative.setProgram(checkBinary());
    relative.setWorkingDirectory(dir.path());
    relative.setNativeArguments(QStringLiteral("-f jsonl *.dwg b.dr?"));
    relative.start();
    ASSERT_TRUE(relative.waitForFinished(30000));
    EXPECT_EQ(pathsOf(relative.readAllStandardOutput()), (QStringList{u"error "_qs + in("*.dwg"), u"mismatch "_qs + in("b.drw")}));
    // A listed name is no pattern: no Windows name holds a "*".
    writeFile(in("liste.txt"), in("*.drw").toUtf8());
    const QList<QJsonObject> listed = parseJsonl(runWithCommandLine(QStringLiteral("-f jsonl --files-from %1").arg(in("liste.txt"))).out);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_NE(listed.at(0).value(QStringLiteral("reason")).toString(), QStringLiteral("No file or folder matches this pattern"));
    // ? stands for one character, in any letter case.
    EXPECT_EQ(pathsOf(runWithCommandLine(QStringLiteral("-f jsonl %1\\a.DRW.? %1\\?.drw").arg(folder)).out),
              (QStringList{u"mismatch "_qs + in("A.drw.2"), u"mismatch "_qs + in("b.drw")}));
}

// "C:\Zeichnungen\" in quotes, as a folder is often typed: the quoting rules make its last
// backslash and the quote one quote, which no name holds.
TEST_F(WindowsCommandLine, AFolderInQuotesWithItsLastBackslash)
{
    const CliRun run = runWithCommandLine(QStringLiteral("-f jsonl \"%1\\\"").arg(folder));
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(pathsOf(run.out).size(), 4) << run.out.toStdString();
    EXPECT_EQ(run.status, 1);
}

// The same typed in cmd with a redirection, which leaves a blank after the quote.
TEST_F(WindowsCommandLine, AFolderInQuotesWithItsLastBackslashInCmd)
{
    const QString report = in("bericht.jsonl");
    QProcess cmd;
    cmd.setProgram(QStringLiteral("cmd.exe"));
    cmd.setNativeArguments(QStringLiteral("/s /c \"\"%1\" -f jsonl \"%2\\\" > \"%3\"\"")
                               .arg(QDir::toNativeSeparators(checkBinary()), folder, report));
    cmd.start();
    ASSERT_TRUE(cmd.waitForFinished(60000));
    QFile written(report);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(pathsOf(written.readAll()).size(), 4) << cmd.readAllStandardError().toStdString();
}

TEST_F(WindowsCommandLine, SlashQuestionMarkShowsTheHelp)
{
    const CliRun run = runWithCommandLine(QStringLiteral("/?"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("Usage: blattwart-check [options] PATH...\n"));
    EXPECT_TRUE(run.out.contains("dir /b /s C:\\Zeichnungen\\*.drw* > liste.txt"));
}

// Into a pipe or a file the output is UTF-8, the same bytes as on Linux, whatever the code page.
TEST_F(WindowsCommandLine, RedirectedOutputIsUtf8)
{
    const CliRun run = runWithCommandLine(QStringLiteral("-q \"%1\"").arg(in("Größe.drw")));
    EXPECT_EQ(run.out, in("Größe.drw").toUtf8() + ": mismatch, found \"X\", expected \"GRÖßE\"\n");
}

} // namespace
