// SPDX-License-Identifier: MIT
// The built program, run as a separate process.
#include "clitest.h"

#include <engine/filenames.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::test;

namespace {

#ifndef Q_OS_WIN
// Nothing ever opens the FIFO for writing, so a plain blocking open to read it would wait without
// end. The record expected here comes from the file's type: the verdict is unreadable, which makes
// the status 2.
TEST(Program, AFifoGivenAsPathIsUnreadableAndDoesNotHang)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.drw"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), fifo}, 10000);
    EXPECT_EQ(run.status, 2);
    // The path stands in the expected JSON as it is, so the temporary folder's name must need no
    // JSON escaping. baseName comes from the file name (pipe.drw gives PIPE) although nothing was
    // read, and candidate stays empty. jsonl gives pathBytes even for a plain UTF-8 path, where
    // csv leaves that column empty.
    EXPECT_EQ(run.out, "{\"path\":\"" + fifo.toUtf8() + "\",\"pathBytes\":\"" + fifo.toUtf8().toBase64()
                           + "\",\"verdict\":\"unreadable\",\"baseName\":\"PIPE\",\"candidate\":\"\","
                             "\"reason\":\"Not a regular file\"}\n");
    // An unreadable drawing is told of in its record alone; only error records, such as those for
    // missing PATHs, have a line on standard error as well.
    EXPECT_EQ(run.err, QByteArray());
}
#endif

// --no-progress is not given, so the empty standard error shows that progress is left out by
// itself. Achse.drw holds NABE, and this one mismatch makes the status 1.
TEST(Program, OnlyRecordsOnStandardOutputAndNoProgressOffATerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    writeDrawing(dir.filePath(QStringLiteral("Achse.drw")), "NABE");
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    EXPECT_EQ(run.status, 1);
    // One object for each drawing and no more: jsonl has no header and no summary to count.
    EXPECT_EQ(parseJsonl(run.out).size(), 2);
    EXPECT_EQ(run.err, QByteArray());
}

TEST(Program, ExitStatusesOfTheRealProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("Welle.drw"));
    const QString bad = dir.filePath(QStringLiteral("Achse.drw"));
    writeDrawing(good, "WELLE");
    writeDrawing(bad, "NABE");
    const QString missing = dir.filePath(QStringLiteral("gone"));
    // The higher status wins: bad alone would make it 1, but the missing PATH beside it makes it
    // 2, wherever it stands among the PATHs. 64 is for a command line that cannot be used, be it a
    // bad value for --jobs or no PATH at all; --help and --version need none.
    const struct {
        QStringList arguments;
        int status;
    } rows[] = {
        {{good}, 0},
        {{good, bad}, 1},
        {{bad, missing, good}, 2},
        {{QStringLiteral("--jobs"), QStringLiteral("x"), good}, 64},
        {{}, 64},
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("--version")}, 0},
    };
    for (const auto &row : rows) {
        const CliRun run = runBinary(row.arguments);
        EXPECT_EQ(run.status, row.status) << row.arguments.join(u' ').toStdString() << "\n" << run.err.toStdString();
    }
}

TEST(Program, HelpAndVersionGoToStandardOutput)
{
    const CliRun help = runBinary({QStringLiteral("-h")});
    EXPECT_TRUE(help.out.startsWith("Usage: blattwart-check [options] PATH...\n"));
    EXPECT_TRUE(help.out.contains("Exit status:"));
    EXPECT_EQ(help.err, QByteArray());
    const CliRun version = runBinary({QStringLiteral("--version")});
    // BLATTWART_VERSION is joined to the literals beside it by the compiler, so it must be defined
    // as a quoted string.
    EXPECT_EQ(version.out, "blattwart-check " BLATTWART_VERSION "\n");
    EXPECT_EQ(runBinary({QStringLiteral("-V")}).out, version.out);
}

TEST(Program, UsageErrorSaysWhatAndHow)
{
    // -r and the PATH are valid, so the unknown format is the only thing to complain of.
    const CliRun run = runBinary({QStringLiteral("-r"), QStringLiteral("--format"), QStringLiteral("xml"), QStringLiteral(".")});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, QByteArray());
    // The text is compared whole: a new format or a changed usage line has to be entered here too.
    EXPECT_EQ(run.err, "blattwart-check: unknown format 'xml' for --format (text, jsonl, csv or xlsx)\n"
                       "Usage: blattwart-check [options] PATH...\n"
                       "       blattwart-check [options] --files-from FILE [PATH...]\n"
                       "Try 'blattwart-check --help' for more information.\n");
}

#ifndef Q_OS_WIN
// Runs a shell command line with the program's path in $CHECK; a run that does not end within
// the limit fails the test.
CliRun runShell(const QString &commandLine, const QByteArray &input = {})
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept, since the command lines find seq, sed, find and others
    // through PATH. A variable for the program's path spares quoting it into each command line.
    environment.insert(QStringLiteral("CHECK"), checkBinary());
    shell.setProcessEnvironment(environment);
    // It has to be bash and not any sh: the callers use PIPESTATUS and $'\xfc' quoting.
    shell.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), commandLine});
    if (!input.isEmpty())
        shell.write(input);
    // Closing the channel gives the shell's standard input an end, so a command that reads it
    // stops instead of waiting for more.
    shell.closeWriteChannel();
    CliRun run;
    if (!shell.waitForFinished(60000)) {
        // kill() does not wait for the process to end; the second waitForFinished() does, so that
        // the QProcess is not destroyed while its process still runs.
        shell.kill();
        shell.waitForFinished();
        ADD_FAILURE() << "did not end within a minute: " << commandLine.toStdString();
        return run;
    }
    // This is the status of the shell, which is that of its last command. A caller that wants the
    // status of a program earlier in a pipeline must end its line with exit ${PIPESTATUS[n]}.
    run.status = shell.exitCode();
    run.out = shell.readAllStandardOutput();
    run.err = shell.readAllStandardError();
    return run;
}

// With SIGPIPE ignored, a reader that has gone makes every write fail; so do a full disk and a
// closed descriptor. The run stops at its first failed write, with one message and status 2,
// also when the PATHs would never end: an endless list of missing ones, each an error record.
TEST(Program, AFailedWriteStopsTheRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // More mismatch lines than a pipe holds.
    for (int i = 0; i < 3000; ++i)
        writeFile(dir.filePath(QStringLiteral("teil%1.drw").arg(i)), QByteArray());
    // The path goes into the command lines without quotes, and into a sed expression that has | as
    // its delimiter, so it must hold no blanks and nothing special to either.
    const QString folder = dir.path();
    // seq counts without end and sed puts the folder in front: 1 becomes FOLDER/fehlt/1, which
    // does not exist. Both send their own complaints about a closed pipe to /dev/null, as standard
    // error may hold only what the program writes.
    const QString endless = QStringLiteral("seq 1 inf 2>/dev/null | sed 's|^|%1/fehlt/|' 2>/dev/null | ").arg(folder);
    // trap '' PIPE is inherited by the program, so a write into the closed pipe returns an error
    // instead of ending the process by a signal. PIPESTATUS counts from 0: the program is [0]
    // where it stands first, and [2] after seq and sed. Each kind of closed pipe is tried with one
    // job and with four, and >&- starts the program with no standard output at all.
    const struct {
        const char *label;
        QString commandLine;
        QByteArray message;
    } rows[] = {
        {"PipeClosedByHead", QStringLiteral("trap '' PIPE; \"$CHECK\" -j 4 %1 | head -1; exit ${PIPESTATUS[0]}").arg(folder),
         "blattwart-check: standard output: Broken pipe\n"},
        {"PipeClosedOneJob", QStringLiteral("trap '' PIPE; \"$CHECK\" -j 1 %1 | head -1; exit ${PIPESTATUS[0]}").arg(folder),
         "blattwart-check: standard output: Broken pipe\n"},
        {"PipeClosedEndless", QStringLiteral("trap '' PIPE; ") + endless
                                  + QStringLiteral("\"$CHECK\" -j 4 -f jsonl --files-from - | head -1; exit ${PIPESTATUS[2]}"),
         "blattwart-check: standard output: Broken pipe\n"},
        {"PipeClosedEndlessOneJob", QStringLiteral("trap '' PIPE; ") + endless
                                        + QStringLiteral("\"$CHECK\" -j 1 -f csv --files-from - | head -1; exit ${PIPESTATUS[2]}"),
         "blattwart-check: standard output: Broken pipe\n"},
        {"DiskFull", endless + QStringLiteral("\"$CHECK\" -f jsonl --files-from - > /dev/full; exit ${PIPESTATUS[2]}"),
         "blattwart-check: standard output: No space left on device\n"},
        {"ClosedDescriptor", endless + QStringLiteral("\"$CHECK\" -f csv --files-from - >&-; exit ${PIPESTATUS[2]}"),
         "blattwart-check: standard output: Bad file descriptor\n"},
    };
    for (const auto &row : rows) {
        const CliRun run = runShell(row.commandLine);
        // A failed write outranks the mismatches found before it, which alone would give 1.
        EXPECT_EQ(run.status, 2) << row.label;
        // Before it, only the missing PATHs, each on a line of its own.
        EXPECT_TRUE(run.err.endsWith(row.message)) << row.label << ": " << run.err.right(300).toStdString();
        // The first count is of the whole message, the second of its subject only, so a second
        // message about standard output with another reason fails the test too.
        EXPECT_EQ(run.err.count(row.message), 1) << row.label;
        EXPECT_EQ(run.err.count("standard output"), 1) << row.label;
    }
}

#endif

#ifdef Q_OS_WIN
// Standard output is a file opened for reading only, so every write to it fails.
TEST(Program, AFailedWriteToStandardOutputIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    const QString sink = QDir::toNativeSeparators(dir.filePath(QStringLiteral("nur-lesbar.txt")));
    // The file must be there before CreateFileW, which is called with OPEN_EXISTING and creates
    // nothing.
    writeFile(sink, QByteArray());
    // The last member makes the handle inheritable; without it the child process could not use it
    // as its standard output.
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE readOnly = CreateFileW(reinterpret_cast<LPCWSTR>(sink.utf16()), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    QProcess process;
    // The modifier is called during start(), after Qt has set up its own handles. It replaces
    // standard output only, so standard error still arrives through the pipe of the QProcess and
    // can be read below.
    process.setCreateProcessArgumentsModifier([readOnly](QProcess::CreateProcessArguments *arguments) {
        arguments->inheritHandles = TRUE;
        arguments->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
        arguments->startupInfo->hStdOutput = readOnly;
    });
    process.start(checkBinary(), {QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    const bool finished = process.waitForFinished(30000);
    // Closed before the assertion, which leaves the function when it fails and would leave the
    // handle open.
    CloseHandle(readOnly);
    ASSERT_TRUE(finished);
    EXPECT_EQ(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.startsWith("blattwart-check: standard output: ")) << err.toStdString();
    // sizeof counts the LF and the closing NUL: 34 characters of text make 36. The message must be
    // longer than that, so the reason has at least two characters, and a CR before the LF would
    // not pass for one.
    EXPECT_GT(err.size(), qsizetype(sizeof("blattwart-check: standard output: \n"))) << "a reason";
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_EQ(QFileInfo(sink).size(), 0);
}
#else
TEST(Program, AFailedWriteToStandardOutputIsReported)
{
    // /dev/full is a device that fails each write with "No space left on device"; not every POSIX
    // system has it.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    QProcess process;
    // Set before start(), since the redirection is made when the process is started. Standard
    // error stays with the QProcess.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(checkBinary(), {QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError(), "blattwart-check: standard output: No space left on device\n");
}
#endif

// A name that is no valid UTF-8 (a Latin-1 Ö) is opened by its own bytes and read as
// Windows-1252 for its base name.
TEST(Program, ADrawingWhoseNameIsNoUtf8IsCheckedByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xD6lwanne.drw";
    // Opened with the C library because the name is given as bytes; a QString made by decoding
    // them as UTF-8 would lose the 0xD6.
    FILE *file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
    // The name inside the drawing is written with the same single byte for Ö. The match below
    // therefore needs both the file name and the content read as ÖLWANNE.
    const QByteArray bytes = drawingBytes("\xD6LWANNE");
    ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
    std::fclose(file);
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    const QList<QJsonObject> records = parseJsonl(run.out);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().value(QStringLiteral("verdict")).toString(), QStringLiteral("match"));
    EXPECT_EQ(records.first().value(QStringLiteral("baseName")).toString(), u"ÖLWANNE"_qs);
    EXPECT_EQ(run.status, 0);
}

#ifndef Q_OS_WIN
// POSIX names are bytes; Windows names are UTF-16 and cannot be other than text.
// A folder from an old archive: Latin-1 and Windows-1252 names, files and a subfolder.
class OldArchive : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Set before any file is made: TearDown() removes the tree by this path, also when an
        // assertion further down ends the set-up early.
        root = nameToBytes(dir.path());
        const QString top = dir.path();
        // nameFromBytes() puts bytes that are no UTF-8 into a QString, and nameToBytes() gets the
        // same bytes back, so such names can be joined to others like any text.
        const QString sub = top + nameFromBytes("/Entw\xfcrfe");
        // A file system that takes only UTF-8 names refuses the folder here, and the set-up ends
        // with this message.
        ASSERT_EQ(::mkdir(nameToBytes(sub).constData(), 0755), 0) << "a folder name that is no UTF-8";
        writeDrawing(top + nameFromBytes("/M\xfcller.drw"), "M\xdcLLER");
        // 0x8A is Š in Windows-1252 but a control character in Latin-1, so this name tells the two
        // apart. The ending .drw.2 is no part of the base name either.
        writeDrawing(top + nameFromBytes("/\x8akoda.drw.2"), "\x8aKODA");
        // The literal is split because e is a hexadecimal digit: "\xdfe" would be read as one
        // escape. The drawing holds STRASSE, which is a mismatch because ß is not turned into SS
        // for the base name.
        writeDrawing(top + nameFromBytes("/Stra\xdf" "e.drw"), "STRASSE");
        writeDrawing(sub + nameFromBytes("/Geh\xe4use.drw"), "GEH\xc4USE");
        writeDrawing(sub + QStringLiteral("/Deckel.drw"), "X");
    }

    // Qt's own removal cannot name these files; they go by their bytes.
    void TearDown() override
    {
        ::nftw(root.constData(), [](const char *path, const struct stat *, int, FTW *) { return ::remove(path); }, 16,
               FTW_DEPTH | FTW_PHYS);
    }

    QTemporaryDir dir;
    // The path of dir as bytes, as nftw() needs it in TearDown(). That runs before dir is
    // destroyed, so the QTemporaryDir finds the tree already gone.
    QByteArray root;
};

// text gives each path's own bytes; jsonl and csv the path as it reads, and its bytes in base64,
// so that both are valid UTF-8.
TEST_F(OldArchive, EveryNameIsCheckedAndKeptInEveryFormat)
{
    // The order expected below is files first, then the subfolder, although Entwürfe would sort
    // before Müller. Škoda comes before Straße although its first byte, 0x8A, is above that of S,
    // 0x53, so names are not sorted by their bytes.
    const QByteArray mueller = root + "/M\xfcller.drw";
    const QByteArray skoda = root + "/\x8akoda.drw.2";
    const QByteArray strasse = root + "/Stra\xdf" "e.drw";
    const QByteArray deckel = root + "/Entw\xfcrfe/Deckel.drw";
    const QByteArray gehaeuse = root + "/Entw\xfcrfe/Geh\xe4use.drw";

    const CliRun text = runBinary({QStringLiteral("-r"), dir.path()});
    // text names only the mismatches; the three matches appear just in the count of 5. The names
    // in quotes are UTF-8 while the path before them keeps its Latin-1 bytes, so a line can hold
    // both.
    EXPECT_EQ(text.out, strasse + ": mismatch, found \"STRASSE\", expected \"STRAßE\"\n"
                        + deckel + ": mismatch, found \"X\", expected \"DECKEL\"\n"
                        "5 files checked, 2 mismatches, 0 unreadable\n");
    EXPECT_EQ(text.status, 1);

    const CliRun csv = runBinary({QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("csv"), dir.path()});
    const QByteArray shownRoot = QString::fromUtf8(root).toUtf8();
    // Deckel.drw is plain ASCII, but its folder is not, and pathBytes is for the whole path: the
    // column is filled for this row too.
    EXPECT_EQ(csv.out, "path,verdict,baseName,candidate,reason,pathBytes\r\n"
                       + shownRoot + "/Müller.drw,match,MÜLLER,MÜLLER,," + mueller.toBase64() + "\r\n"
                       + shownRoot + "/Škoda.drw.2,match,ŠKODA,ŠKODA,," + skoda.toBase64() + "\r\n"
                       + shownRoot + "/Straße.drw,mismatch,STRAßE,STRASSE,," + strasse.toBase64() + "\r\n"
                       + shownRoot + "/Entwürfe/Deckel.drw,mismatch,DECKEL,X,," + deckel.toBase64() + "\r\n"
                       + shownRoot + "/Entwürfe/Gehäuse.drw,match,GEHÄUSE,GEHÄUSE,," + gehaeuse.toBase64() + "\r\n");
    EXPECT_TRUE(QUtf8StringView(csv.out).isValidUtf8());

    const CliRun jsonl = runBinary({QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    const QList<QJsonObject> records = parseJsonl(jsonl.out);
    ASSERT_EQ(records.size(), 5);
    const QByteArray paths[] = {mueller, skoda, strasse, deckel, gehaeuse};
    const QString read[] = {u"/Müller.drw"_qs, u"/Škoda.drw.2"_qs, u"/Straße.drw"_qs, u"/Entwürfe/Deckel.drw"_qs,
                            u"/Entwürfe/Gehäuse.drw"_qs};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records.at(i).value(QStringLiteral("path")).toString(), dir.path() + read[i]);
        // Decoding must give back exactly the bytes on disk, as the readable path alone does not
        // tell which encoding the name had.
        EXPECT_EQ(QByteArray::fromBase64(records.at(i).value(QStringLiteral("pathBytes")).toString().toLatin1()), paths[i]);
    }
    EXPECT_EQ(records.at(1).value(QStringLiteral("baseName")).toString(), u"ŠKODA"_qs);
    for (const CliRun *run : {&text, &csv, &jsonl})
        EXPECT_EQ(run->err, QByteArray());
}

// Named as PATHs by their bytes, the folder and a drawing are found; a vanished one is an error,
// whatever its name.
TEST_F(OldArchive, PathsGivenByTheirBytes)
{
    // The backslashes are doubled for C++, so bash sees $'M\xfcller.drw' and makes the single byte
    // 0xFC itself. After cd the PATHs are relative, yet the output is expected with full paths;
    // the folder is given without -r and its own drawings are still checked.
    const CliRun run = runShell(QStringLiteral("cd %1 && \"$CHECK\" -f csv $'Entw\\xfcrfe' $'M\\xfcller.drw' $'weg\\xfc.drw'")
                                    .arg(dir.path()));
    const QList<QByteArray> lines = run.out.split('\n');
    // Six parts are the header, four records and the empty rest after the last LF. Splitting at LF
    // leaves the CR at the end of each line, hence the "\r" in what is expected.
    ASSERT_EQ(lines.size(), 6) << run.out.toStdString();
    EXPECT_EQ(lines.at(1), root + "/Entwürfe/Deckel.drw,mismatch,DECKEL,X,," + QByteArray(root + "/Entw\xfcrfe/Deckel.drw").toBase64() + "\r");
    EXPECT_EQ(lines.at(2), root + "/Entwürfe/Gehäuse.drw,match,GEHÄUSE,GEHÄUSE,,"
                               + QByteArray(root + "/Entw\xfcrfe/Geh\xe4use.drw").toBase64() + "\r");
    EXPECT_EQ(lines.at(3), root + "/Müller.drw,match,MÜLLER,MÜLLER,," + QByteArray(root + "/M\xfcller.drw").toBase64() + "\r");
    // A missing PATH has the verdict error, with neither base name nor candidate, and is named on
    // standard error too. There its name is in its own bytes, while the csv path shows it decoded.
    EXPECT_EQ(lines.at(4), root + "/wegü.drw,error,,,No such file or directory," + QByteArray(root + "/weg\xfc.drw").toBase64() + "\r");
    EXPECT_EQ(run.err, "blattwart-check: " + root + "/weg\xfc.drw: No such file or directory\n");
    EXPECT_EQ(run.status, 2);
}

// The same PATHs from a NUL-separated list give the same output, one header and one summary.
TEST_F(OldArchive, PathsFromAListAreCheckedAsIfGiven)
{
    for (const char *format : {"text", "csv", "jsonl"}) {
        // Both command lines sort the names in the same way, so any difference in the output comes
        // from how the program was given them. Its status is that of the pipeline, as it stands
        // last.
        const QString listed = QStringLiteral("find %1 -name '*.drw*' -print0 | sort -z | \"$CHECK\" -f %2 --files-from - -0")
                                   .arg(dir.path(), QLatin1String(format));
        // The few names fit into one call by xargs, which the comparison needs: a second call
        // would add a header or summary. Its exit status is not compared, because xargs gives 123
        // when the command ends with 1.
        const QString given = QStringLiteral("find %1 -name '*.drw*' -print0 | sort -z | xargs -0 \"$CHECK\" -f %2")
                                  .arg(dir.path(), QLatin1String(format));
        const CliRun fromList = runShell(listed);
        const CliRun fromArguments = runShell(given);
        EXPECT_EQ(fromList.out, fromArguments.out) << format;
        EXPECT_EQ(fromList.status, 1) << format;
        // Of the five drawings text prints two mismatches and the summary, 3 lines; csv a header
        // and five records, 6; jsonl the five records alone.
        EXPECT_EQ(fromList.out.count('\n'), QByteArrayView(format) == "text" ? 3 : QByteArrayView(format) == "csv" ? 6 : 5)
            << format;
    }
    // The same names ended by LF, without -0. -q drops the summary, which leaves the two mismatch
    // lines.
    const CliRun lines = runShell(QStringLiteral("find %1 -name '*.drw*' | sort | \"$CHECK\" -q --files-from -").arg(dir.path()));
    EXPECT_EQ(lines.out.count('\n'), 2);
    EXPECT_EQ(lines.status, 1);
}

// The reasons are English under a German locale, where the C library speaks German.
TEST_F(OldArchive, ReasonsAreEnglishWhateverTheLocale)
{
    // Inside the archive's folder, so that TearDown() removes it with the rest.
    const QString locales = dir.filePath(QStringLiteral("locales"));
    ASSERT_TRUE(QDir().mkdir(locales));
    // ls is the probe: only when its message comes out in German has the new locale taken effect.
    // Otherwise English reasons from the program would prove nothing, and the test is skipped.
    const CliRun built = runShell(QStringLiteral("localedef -i de_DE -f UTF-8 %1/de_DE.UTF-8 && "
                                                 "LOCPATH=%1 LC_ALL=de_DE.UTF-8 ls %1/fehlt").arg(locales));
    if (!built.err.contains("Datei oder Verzeichnis nicht gefunden"))
        GTEST_SKIP() << "no German locale here";
    const CliRun run = runShell(QStringLiteral("LOCPATH=%1 LC_ALL=de_DE.UTF-8 \"$CHECK\" -f jsonl %1/fehlt").arg(locales));
    EXPECT_EQ(run.err, "blattwart-check: " + QFile::encodeName(locales) + "/fehlt: No such file or directory\n");
    ASSERT_EQ(parseJsonl(run.out).size(), 1);
    EXPECT_EQ(parseJsonl(run.out).first().value(QStringLiteral("reason")).toString(),
              QStringLiteral("No such file or directory"));
}

#endif

#ifndef Q_OS_WIN
// A chain of folders named "d", levels deep below base, with a drawing at the bottom, made
// relative to each folder: no path of that depth can be looked up whole. Removed the same way.
class DeepTree final
{
public:
    DeepTree(const QString &base, int levels)
        : m_base(QFile::encodeName(base))
        , m_levels(levels)
    {
        // fd is always the folder reached so far. Each step makes and opens "d" relative to it and
        // then closes it, so at most two descriptors are open at any depth.
        int fd = ::open(m_base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < levels && fd >= 0; ++level) {
            // If either call fails, next is -1, which ends the loop and leaves m_made false. A
            // descriptor that was opened is closed on each way out.
            const int next = ::mkdirat(fd, "d", 0755) == 0 ? ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(fd);
            fd = next;
        }
        if (fd < 0)
            return;
        const QByteArray bytes = drawingBytes("X");
        const int file = ::openat(fd, "x.drw", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        // Only a drawing written in full counts as made, because a short one could change the
        // verdict the test expects.
        m_made = file >= 0 && ::write(file, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (file >= 0)
            ::close(file);
        ::close(fd);
    }
    ~DeepTree()
    {
        int fd = ::open(m_base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int depth = 0;
        // Goes down as far as folders are really there and counts them in depth, so a tree that
        // was only partly made is removed too.
        while (fd >= 0 && depth < m_levels) {
            const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (next < 0)
                break;
            ::close(fd);
            fd = next;
            ++depth;
        }
        ::unlinkat(fd, "x.drw", 0);
        // Removes from the bottom up, since a folder must be empty to be removed: ".." is opened
        // from inside "d", the descriptor of "d" is closed, and "d" is then unlinked from its
        // parent. After depth rounds fd is the base folder, which stays.
        for (; depth > 0 && fd >= 0; --depth) {
            const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(fd);
            fd = up;
            ::unlinkat(fd, "d", AT_REMOVEDIR);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would have a second destructor removing the same tree.
    DeepTree(const DeepTree &) = delete;
    DeepTree &operator=(const DeepTree &) = delete;

    bool isMade() const { return m_made; }
    QString drawing() const
    {
        // Joined as text only, for comparing with the output and giving as a PATH; the tree itself
        // is never opened by it.
        QByteArray path = m_base;
        for (int level = 0; level < m_levels; ++level)
            path += "/d";
        return QFile::decodeName(path + "/x.drw");
    }

private:
    QByteArray m_base;
    int m_levels;
    bool m_made = false;
};

// -r goes down a tree of any depth, relative to each folder, and prints the full path; few file
// handles are enough however deep it is.
TEST(Program, RecursionReachesADrawingFarBelowTheLongestPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after dir, so it is destroyed first and the QTemporaryDir has only a shallow folder
    // left to remove.
    const DeepTree tree(dir.path(), 3000);
    ASSERT_TRUE(tree.isMade());
    const QString drawing = tree.drawing();
    // 3000 times "/d" is 6000 bytes, and "/x.drw" adds 6 to that and the base. The sum is well
    // above 4096, the longest path Linux takes in one call, so opening the whole path would fail.
    ASSERT_GT(QFile::encodeName(drawing).size(), 4096 + 1024);
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    // The second round allows 24 open files, far fewer than the 3000 levels, so holding one handle
    // for each level would fail. Where prlimit is not installed the second wrapper is empty, and
    // the plain run is merely repeated.
    const QList<QStringList> wrappers{QStringList{}, prlimit.isEmpty() ? QStringList{} : QStringList{prlimit, QStringLiteral("--nofile=24")}};
    for (const QStringList &wrapper : wrappers) {
        const CliRun run = runBinary({QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()}, 60000, wrapper);
        EXPECT_EQ(run.err, QByteArray()) << wrapper.join(u' ').toStdString();
        EXPECT_EQ(run.status, 0);
        const QList<QJsonObject> records = parseJsonl(run.out);
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first().value(QStringLiteral("path")).toString(), drawing);
        EXPECT_EQ(records.first().value(QStringLiteral("verdict")).toString(), QStringLiteral("match"));
        EXPECT_EQ(records.first().value(QStringLiteral("baseName")).toString(), QStringLiteral("X"));
    }
    // A path from the output, given as a PATH, is found the same way: the drawing or its folder.
    const QString folder = drawing.left(drawing.lastIndexOf(u'/'));
    // Without -r a folder still gives the drawings directly in it, so all three PATHs lead to the
    // same record with the same full path.
    for (const QString &path : QStringList{drawing, folder, folder + u'/'}) {
        const CliRun again = runBinary({QStringLiteral("-f"), QStringLiteral("csv"), path});
        EXPECT_EQ(again.status, 0) << again.err.left(200).toStdString();
        // value() gives an empty entry where a row or column is missing, so an output that is too
        // short fails the comparison instead of reading past the end.
        EXPECT_EQ(parseCsv(again.out).value(1).value(0), drawing);
        EXPECT_EQ(parseCsv(again.out).value(1).value(1), QStringLiteral("match"));
    }
    // A slash at the end asks for a folder, so the drawing that was just found without it is now
    // an error.
    const CliRun notAFolder = runBinary({QStringLiteral("-f"), QStringLiteral("csv"), drawing + u'/'});
    EXPECT_EQ(notAFolder.status, 2);
    EXPECT_TRUE(notAFolder.err.endsWith("x.drw: Not a directory\n")) << notAFolder.err.right(100).toStdString();
}
#endif

#ifndef Q_OS_WIN
// Root reads everything: the refused folders and drawing need an unprivileged user. A folder
// that can be listed but not entered (r--) has drawings that are there but cannot be read.
TEST(Program, AFolderAndADrawingThatCannotBeReadAreReportedAndTheRestChecked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to switch to an unprivileged user";
    const QStringList asNobody = asNobodyCommand();
    // Without a path there is no program the unprivileged user could run, and the test is skipped
    // with the reason whyNot() gives.
    const ProgramForNobody program(checkBinary());
    if (program.path().isEmpty())
        GTEST_SKIP() << program.whyNot().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A QTemporaryDir is open to its owner only. Other users need to list and enter it, or the run
    // would fail at the top and reach none of the cases below.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString closed = dir.filePath(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkdir(closed));
    writeDrawing(closed + QStringLiteral("/hidden.drw"), "HIDDEN");
    ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString secret = dir.filePath(QStringLiteral("secret.drw"));
    writeDrawing(secret, "SECRET");
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString welle = dir.filePath(QStringLiteral("Welle.drw"));
    writeDrawing(welle, "WELLE");
    ASSERT_TRUE(QFile::setPermissions(welle, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    const QString listable = dir.filePath(QStringLiteral("listable"));
    ASSERT_TRUE(QDir().mkdir(listable));
    writeDrawing(listable + QStringLiteral("/teil.drw"), "TEIL");
    // Read without execute for others: the names in the folder can be listed, but nothing in it
    // can be opened.
    ASSERT_TRUE(QFile::setPermissions(listable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther));

    const CliRun run = runBinaryAt(program.path(),
                                   {QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("csv"), dir.path()},
                                   30000, asNobody);
    EXPECT_EQ(run.status, 2);
    const QList<QStringList> rows = parseCsv(run.out);
    const QString denied = QStringLiteral("Permission denied");
    // The header and four records. hidden.drw has none, because its folder could not be listed and
    // the name was never seen.
    ASSERT_EQ(rows.size(), 5);
    // An unreadable drawing keeps the base name taken from its file name, while the closed folder
    // below has the verdict error and no base name. The last column is empty because these paths
    // are valid UTF-8.
    EXPECT_EQ(rows.at(1), (QStringList{secret, QStringLiteral("unreadable"), QStringLiteral("SECRET"), QString(), denied,
                                       QString()}));
    EXPECT_EQ(rows.at(2), (QStringList{welle, QStringLiteral("match"), QStringLiteral("WELLE"), QStringLiteral("WELLE"),
                                       QString(), QString()}));
    EXPECT_EQ(rows.at(3), (QStringList{closed, QStringLiteral("error"), QString(), QString(), denied, QString()}));
    EXPECT_EQ(rows.at(4), (QStringList{listable + QStringLiteral("/teil.drw"), QStringLiteral("unreadable"),
                                       QStringLiteral("TEIL"), QString(), denied, QString()}));
    // Only the closed folder is named here: the two drawings that could not be read have their
    // reason in their records and nothing on standard error.
    EXPECT_EQ(run.err, "blattwart-check: " + closed.toUtf8() + ": Permission denied\n");
}
#endif

} // namespace
