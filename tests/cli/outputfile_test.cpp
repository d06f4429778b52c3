// SPDX-License-Identifier: MIT
// -o FILE for every format, and the xlsx workbook's sheets.
#include "clitest.h"

#include <cli/checkrun.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#ifdef BLATTWART_HAVE_XLSX
#include <cli/workbookreport.h>
#endif

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OutputFile : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("z")));
        writeDrawing(dir.filePath(QStringLiteral("z/Welle.drw")), "WELLE");
        writeDrawing(dir.filePath(QStringLiteral("z/0815.drw")), "ACHSE");
        folder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("z")));
    }

    QStringList arguments(const QString &format) const
    {
        return {QStringLiteral("--no-progress"), QStringLiteral("-f"), format, folder};
    }

    QTemporaryDir dir;
    QString folder;
};

// What goes to standard output goes into the file instead, byte for byte.
TEST_P(OutputFile, HoldsWhatStandardOutputWouldHold)
{
    const QString format = QString::fromLatin1(GetParam());
    const QString target = dir.filePath(QStringLiteral("bericht"));
    const CliRun toFile = runInProcess(arguments(format) + QStringList{QStringLiteral("-o"), target});
    const CliRun toOutput = runInProcess(arguments(format));
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.out, QByteArray());
    EXPECT_EQ(toFile.err, QByteArray());
    EXPECT_EQ(toOutput.status, 1);
    ASSERT_FALSE(toOutput.out.isEmpty());
    EXPECT_EQ(readAll(target), toOutput.out);
    // "-" is standard output.
    EXPECT_EQ(runInProcess(arguments(format) + QStringList{QStringLiteral("-o-")}).out, toOutput.out);
    // Nothing is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bericht")});
}

INSTANTIATE_TEST_SUITE_P(Formats, OutputFile, testing::Values("text", "jsonl", "csv"));

TEST_F(OutputFile, ThatCannotBeWrittenFailsTheRun)
{
    const QString missing = dir.filePath(QStringLiteral("fehlt/bericht.csv"));
    const CliRun run = runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.startsWith(QByteArray("blattwart-check: " + QFile::encodeName(missing) + ": ")))
        << run.err.toStdString();

    // An earlier report is replaced; a folder where the report would go is not.
    const QString old = dir.filePath(QStringLiteral("alt.csv"));
    writeFile(old, "old report");
    const CliRun kept = runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), old});
    EXPECT_EQ(kept.status, 1);
    EXPECT_NE(readAll(old), QByteArray("old report")); // a good run replaces it
    const QString folderInTheWay = dir.filePath(QStringLiteral("z"));
    const CliRun refused = runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), folderInTheWay});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}

#ifndef Q_OS_WIN
// A FIFO or a device that -o names is written to, never replaced by a file; a link stays a link
// and the file it leads to takes the report. All of them made in the test's own folder.
TEST_F(OutputFile, ThatIsNoRegularFileIsWrittenToAndNeverReplaced)
{
    const QByteArray expected = runInProcess(arguments(QStringLiteral("csv"))).out;
    ASSERT_FALSE(expected.isEmpty());

    const QString fifo = dir.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader already there, so that opening it to write does not wait; the report fits its buffer.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), fifo}).status, 1);
    QByteArray fromFifo(expected.size() + 100, '\0');
    const ssize_t got = ::read(reader, fromFifo.data(), size_t(fromFifo.size()));
    ::close(reader);
    EXPECT_EQ(fromFifo.left(got), expected);
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the FIFO was replaced";

    // A null device of the test's own (root may make one).
    const QString device = dir.filePath(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
        EXPECT_EQ(runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), device}).status, 1);
        ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << "the device was replaced";
    }

    const QString real = dir.filePath(QStringLiteral("echt.csv"));
    const QString link = dir.filePath(QStringLiteral("verweis.csv"));
    writeFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(runInProcess(arguments(QStringLiteral("csv")) + QStringList{QStringLiteral("-o"), link}).status, 1);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readAll(real), expected);
}
#endif

#ifdef BLATTWART_HAVE_XLSX
// A workbook on a terminal would only garble the screen; into a file or a pipe it goes.
class TerminalChannel final : public cli::OutputChannel
{
public:
    void write(QByteArrayView bytes) override { written.append(bytes); }
    void flush() override {}
    bool isTerminal() const override { return true; }
    QString writeError() const override { return {}; }
    QByteArray written;
};

TEST_F(OutputFile, AWorkbookNeverGoesToATerminal)
{
    TerminalChannel terminal;
    cli::BufferChannel err;
    EXPECT_EQ(cli::runProgram(arguments(QStringLiteral("xlsx")), terminal, err), 64);
    EXPECT_EQ(terminal.written, QByteArray());
    EXPECT_TRUE(err.bytes().startsWith("blattwart-check: -f xlsx writes a workbook, not text: give -o FILE.xlsx"))
        << err.bytes().toStdString();

    const QString target = dir.filePath(QStringLiteral("bericht.xlsx"));
    cli::BufferChannel err2;
    EXPECT_EQ(cli::runProgram(arguments(QStringLiteral("xlsx")) + QStringList{QStringLiteral("-o"), target}, terminal,
                              err2),
              1);
    EXPECT_EQ(terminal.written, QByteArray());
    EXPECT_TRUE(readAll(target).startsWith("PK\x03\x04")); // a zip, as every xlsx is

    const CliRun piped = runInProcess(arguments(QStringLiteral("xlsx")));
    EXPECT_EQ(piped.status, 1);
    EXPECT_TRUE(piped.out.startsWith("PK\x03\x04"));
}
#endif

#if defined(BLATTWART_HAVE_XLSX) && !defined(Q_OS_WIN)
// (A Windows test program cannot start the Python that reads the workbook; the Windows leg reads
// the workbooks of blattwart-check.exe back in xlsx_test.py.)
// The sheets of a workbook, read with openpyxl: their names, rows and first cells.
QJsonArray sheetsOf(const QString &workbook)
{
    QProcess python;
    python.start(QStringLiteral(BLATTWART_SYSTEM_PYTHON),
                 {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([[sheet.title, [[cell for cell in row[:2]] for row in sheet.iter_rows(values_only=True)]]
                  for sheet in book]))
)"),
                  workbook});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Past the rows a sheet takes, the records go on in the next sheet, each with its header; the
// summary comes last.
TEST_F(OutputFile, RecordsGoOnInAnotherSheetWhenOneIsFull)
{
    cli::WorkbookReport report(3);
    ASSERT_EQ(report.openError(), QString());
    cli::Tally tally;
    for (int i = 1; i <= 7; ++i) {
        CheckResult result;
        result.Verdict = CheckVerdict::Match;
        result.BaseName = result.Candidate = QString::number(i);
        report.addRecord(QStringLiteral("/z/%1.drw").arg(i), result);
        tally.count(result.Verdict);
    }
    cli::BufferChannel out;
    ASSERT_EQ(report.finish(tally, {}, out), QString());
    const QString workbook = dir.filePath(QStringLiteral("voll.xlsx"));
    writeFile(workbook, out.bytes());

    const QJsonArray sheets = sheetsOf(workbook);
    ASSERT_EQ(sheets.size(), 4) << QJsonDocument(sheets).toJson().toStdString();
    const struct {
        const char *name;
        QStringList firstColumn;
    } expected[] = {
        {"Drawings", {u"path"_qs, u"/z/1.drw"_qs, u"/z/2.drw"_qs, u"/z/3.drw"_qs}},
        {"Drawings 2", {u"path"_qs, u"/z/4.drw"_qs, u"/z/5.drw"_qs, u"/z/6.drw"_qs}},
        {"Drawings 3", {u"path"_qs, u"/z/7.drw"_qs}},
    };
    for (qsizetype i = 0; i < 3; ++i) {
        const QJsonArray sheet = sheets.at(i).toArray();
        EXPECT_EQ(sheet.at(0).toString(), QLatin1String(expected[i].name));
        QStringList firstColumn;
        for (const QJsonValue &row : sheet.at(1).toArray())
            firstColumn.append(row.toArray().at(0).toString());
        EXPECT_EQ(firstColumn, expected[i].firstColumn);
    }
    EXPECT_EQ(sheets.at(3).toArray().at(0).toString(), QLatin1String("Summary"));
    EXPECT_EQ(sheets.at(3).toArray().at(1).toArray().at(1).toArray(), (QJsonArray{u"match"_qs, 7}));
}
#endif

} // namespace
