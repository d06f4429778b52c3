// SPDX-License-Identifier: MIT
#include "clitest.h"

#include <cli/recordformat.h>
#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/text.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <memory>

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::test;

namespace {

// Runs the command-line check in this process on temporary folders and holds its standard output,
// standard error and exit status against what the drawings in them call for. A drawing is written
// with the model name it should hold, so the test decides whether it matches its file name. The
// arguments then go through runInProcess(), and parseJsonl() or parseCsv() turns the captured
// bytes back into records. withFormat() puts --no-progress and the format before a test's own
// options and paths, so these may follow in their usual order. The tests on SmallFolder share one
// set of drawings and count on its exact mix of verdicts, while the others build their own folder.
QStringList withFormat(const char *format, QStringList arguments)
{
    return QStringList{QStringLiteral("--no-progress"), QStringLiteral("-f"), QString::fromUtf8(format)} + arguments;
}

// A folder of drawings of every kind the check tells apart.
class SmallFolder : public testing::Test
{
protected:
    // Builds the folder anew for each test. The nine drawings give three matches (Welle,
    // part.drw.10, Ölwanne) and six mismatches, and QuietLeavesOutTheSummary states these counts
    // outright, so a drawing added here changes them. A failed ASSERT ends the setup, and
    // GoogleTest then leaves out the test's body.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = QDir::toNativeSeparators(dir.path());
        // The bytes decide the verdict: "Welle.drw" holding WELLE matches, "part.drw.2" holding
        // PAR does not. The short and the empty file count as mismatches, not as unreadable. The
        // umlaut in the last drawing is the single byte D6 in the content but UTF-8 in the file
        // name, so a match there needs both decoded rightly.
        const struct {
            const char *name;
            QByteArray bytes;
        } drawings[] = {
            {"Welle.drw", drawingBytes("WELLE")},
            {"Achse.drw", drawingBytes("NABE")},
            {"part.drw.10", drawingBytes("part")},
            {"part.drw.2", drawingBytes("PAR")},
            {"tq.drw", drawingBytes("\t\"X")},          // a tab and a quote in the candidate
#ifdef Q_OS_WIN // no quote in a Windows file name
            {"a,b c.drw", drawingBytes("A,B C")}, // CSV quoting in the path; the filter drops the blank
#else
            {"a,b \"c\".drw", drawingBytes("A,B \"C\"")}, // CSV quoting in the path; the filter drops the blank
#endif
            {"kurz.drw", QByteArray("short\r") + QByteArray(800, 'x')},
            {"leer.drw", QByteArray()},
            {"Ölwanne.DRW", drawingBytes("\xD6LWANNE")},
        };
        for (const auto &drawing : drawings)
            writeFile(dir.filePath(QString::fromUtf8(drawing.name)), drawing.bytes);
        // Neither the text file nor the subfolder may show up in a listing of the folder: the
        // summary's nine files are the drawings alone.
        writeFile(dir.filePath(QStringLiteral("readme.txt")), "not a drawing");
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("empty")));
        // Something that is there but cannot be read, and is not listed with the folder: a FIFO
        // (never a regular file), or on Windows a drawing in another folder that another program
        // holds open without sharing it.
#ifdef Q_OS_WIN
        ASSERT_TRUE(elsewhere.isValid());
        fifo = QDir::toNativeSeparators(elsewhere.filePath(QStringLiteral("pipe.drw")));
        writeDrawing(fifo, "PIPE");
        // Held in a member, so that the file stays locked through the test's body and not just to
        // the end of SetUp().
        lock = std::make_unique<LockedFile>(fifo);
        ASSERT_TRUE(lock->isLocked());
#else
        fifo = dir.filePath(QStringLiteral("pipe.drw"));
        // Opening a FIFO for reading waits until a writer comes, and none does here. A check that
        // opened it before looking at its kind would hang instead of reporting it. Its name ends
        // in .drw, so it is its kind, not its name, that keeps it out of the folder's listing.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
#endif
    }

    // A file of the folder in the platform's own form, as the program prints it.
    QString file(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }

    QTemporaryDir dir;
    // The path of dir with the platform's separators. Expected paths are built from it and
    // compared as whole strings, so the form matters on Windows.
    QString folder;
    QString fifo;
#ifdef Q_OS_WIN
    QTemporaryDir elsewhere;
    // Declared after elsewhere and so destroyed before it: Windows does not delete a file that is
    // held open without sharing, and the temporary folder could not be removed with the lock still
    // in place.
    std::unique_ptr<LockedFile> lock;
#endif
};

// Takes the expected order from listFolder() and the expected fields from a direct CheckDrawing()
// call on the same path, so it pins the program to the engine rather than to fixed verdicts.
TEST_F(SmallFolder, JsonlRecordsAreTheSweepsChecksInTheFileListsOrder)
{
    // A name with a leading dot is hidden from the listing but may be given as a PATH; its base
    // name comes from the full path ("…/.drw" gives the folder's name), not from the file name.
    const QString dotted = file(QStringLiteral(".drw"));
    writeDrawing(dotted, "X");
    // A leading dot alone does not hide a file on Windows. The file must be hidden there too, or
    // the folder's listing would bring it in as well and the expected order would no longer hold.
    hideLikeADotName(dotted);
    const CliRun run = runInProcess(withFormat("jsonl", {folder, fifo, dotted}));
    const QList<QJsonObject> records = parseJsonl(run.out);

    QStringList expectedPaths;
    for (const QString &name : listFolder(folder).drawings.toList())
        expectedPaths.append(EntryPath(folder, name));
    expectedPaths << fifo << dotted; // a single PATH is checked whatever it is
    ASSERT_FALSE(records.isEmpty());
    // The dotted path was given last, so its record is the last one. Its base name is the
    // upper-cased folder name with the separator still on it.
    EXPECT_EQ(records.last().value(QStringLiteral("baseName")).toString(),
              upperCased(QDir(folder).dirName()) + QDir::separator());
    ASSERT_EQ(records.size(), expectedPaths.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject &record = records.at(i);
        // QJsonObject returns its keys sorted, so this checks which fields there are and not the
        // order they are written in. CandidateWithATabAndAQuoteIsEscaped compares the raw line and
        // so covers the order.
        EXPECT_EQ(record.keys(), (QStringList{QStringLiteral("baseName"), QStringLiteral("candidate"),
                                              QStringLiteral("path"), QStringLiteral("pathBytes"),
                                              QStringLiteral("reason"), QStringLiteral("verdict")}));
        const QString path = record.value(QStringLiteral("path")).toString();
        EXPECT_EQ(path, expectedPaths.at(i));
        // pathBytes is the path's bytes in Base64. These paths are valid UTF-8, so the bytes are
        // the same as those of the path field.
        EXPECT_EQ(QByteArray::fromBase64(record.value(QStringLiteral("pathBytes")).toString().toLatin1()),
                  path.toUtf8());
        const CheckResult direct = CheckDrawing(path, path);
        EXPECT_EQ(record.value(QStringLiteral("verdict")).toString().toUtf8(), cli::verdictName(direct.Verdict))
            << path.toStdString();
        EXPECT_EQ(record.value(QStringLiteral("baseName")).toString(), direct.BaseName) << path.toStdString();
        EXPECT_EQ(record.value(QStringLiteral("candidate")).toString(), direct.Candidate) << path.toStdString();
        EXPECT_EQ(record.value(QStringLiteral("reason")).toString(), direct.Reason) << path.toStdString();
    }
    EXPECT_EQ(run.status, 2); // the FIFO is unreadable
    EXPECT_EQ(run.err, QByteArray());
}

TEST_F(SmallFolder, CandidateWithATabAndAQuoteIsEscaped)
{
    const QString path = file(QStringLiteral("tq.drw"));
    const CliRun run = runInProcess(withFormat("jsonl", {path}));
    // Only the path field is escaped. The Base64 of pathBytes is made from the path as it is, with
    // single backslashes.
    const QByteArray inJson = path.toUtf8().replace("\\", "\\\\"); // a Windows path's backslashes
    const QByteArray expected = "{\"path\":\"" + inJson + "\",\"pathBytes\":\"" + path.toUtf8().toBase64()
                                + "\",\"verdict\":\"mismatch\",\"baseName\":\"TQ\","
                                  "\"candidate\":\"\\t\\\"X\",\"reason\":\"\"}\n";
    EXPECT_EQ(run.out, expected);
    ASSERT_EQ(parseJsonl(run.out).size(), 1);
    EXPECT_EQ(parseJsonl(run.out).first().value(QStringLiteral("candidate")).toString(), QStringLiteral("\t\"X"));
}

// Brings all three formats into rows of the same six columns, in the order of the csv header, and
// compares them. The JSON records are the reference for the other two.
TEST_F(SmallFolder, ThreeFormatsSayTheSame)
{
    const QStringList paths{folder, fifo};
    const QList<QJsonObject> records = parseJsonl(runInProcess(withFormat("jsonl", paths)).out);
    ASSERT_FALSE(records.isEmpty());
    QList<QStringList> fromJson;
    for (const QJsonObject &record : records)
        fromJson.append({record.value(QStringLiteral("path")).toString(), record.value(QStringLiteral("verdict")).toString(),
                         record.value(QStringLiteral("baseName")).toString(),
                         record.value(QStringLiteral("candidate")).toString(),
                         record.value(QStringLiteral("reason")).toString(),
                         QString()}); // csv gives a path's bytes only where they are no UTF-8

    // csv: a header and the same rows.
    const CliRun csv = runInProcess(withFormat("csv", paths));
    const QList<QStringList> rows = parseCsv(csv.out);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), (QStringList{QStringLiteral("path"), QStringLiteral("verdict"), QStringLiteral("baseName"),
                                         QStringLiteral("candidate"), QStringLiteral("reason"),
                                         QStringLiteral("pathBytes")}));
    EXPECT_EQ(rows.mid(1), fromJson);

    // text: the rows that are not a match, then the counts.
    const CliRun text = runInProcess(withFormat("text", paths));
    // The output ends in a line feed, so the split leaves an empty last piece. It is taken off
    // first, then the summary, and what stays in lines is one line for each drawing that does not
    // match.
    QStringList lines = QString::fromUtf8(text.out).split(u'\n');
    ASSERT_EQ(lines.takeLast(), QString());
    const QString summary = lines.takeLast();
    // The groups are path, verdict, reason, found and expected. The reason in parentheses is
    // optional; without one the group is a null string, which compares equal to the empty reason
    // from the JSON.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(.*): (\w+)(?: \((.*)\))?, found (".*"), expected (".*")$)"));
    QList<QStringList> fromText;
    for (const QString &line : std::as_const(lines)) {
        const QRegularExpressionMatch match = pattern.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        // The two names are quoted and escaped as in JSON, so they are put into an array and left
        // to the JSON parser. For tq.drw the array is ["\t\"X","TQ"], which gives back the tab and
        // the quote.
        const QJsonArray quoted = QJsonDocument::fromJson(
            QStringLiteral("[%1,%2]").arg(match.captured(4), match.captured(5)).toUtf8()).array();
        // The text names the candidate first and the base name second, the columns have them the
        // other way round: hence at(1) before at(0).
        fromText.append({match.captured(1), match.captured(2), quoted.at(1).toString(), quoted.at(0).toString(),
                         match.captured(3), QString()});
    }
    QList<QStringList> notMatching;
    qsizetype mismatches = 0, unreadable = 0;
    for (const QStringList &row : std::as_const(fromJson)) {
        if (row.at(1) != QLatin1String("match"))
            notMatching.append(row);
        // Adds 1 where the comparison holds. With the nine drawings and the FIFO the summary comes
        // to 10 files checked, 6 mismatches, 1 unreadable.
        mismatches += row.at(1) == QLatin1String("mismatch");
        unreadable += row.at(1) == QLatin1String("unreadable");
    }
    EXPECT_EQ(fromText, notMatching);
    EXPECT_EQ(summary, QStringLiteral("%1 files checked, %2 mismatches, %3 unreadable")
                           .arg(fromJson.size()).arg(mismatches).arg(unreadable));
    // Guards against a comparison that proves nothing: without mismatches the text rows would hold
    // little more than the FIFO.
    EXPECT_GT(mismatches, 0);
    EXPECT_EQ(unreadable, 1);

    for (const CliRun *run : {&csv, &text})
        EXPECT_EQ(run->status, 2);
}

TEST_F(SmallFolder, QuietLeavesOutTheSummary)
{
    const CliRun loud = runInProcess({QStringLiteral("--no-progress"), folder});
    const CliRun quiet = runInProcess({QStringLiteral("-q"), folder});
    EXPECT_TRUE(loud.out.startsWith(quiet.out));
    // What the loud run has beyond the quiet one must be the summary alone, so -q may not drop or
    // change a mismatch line.
    EXPECT_EQ(loud.out.mid(quiet.out.size()), "9 files checked, 6 mismatches, 0 unreadable\n");
}

// The missing PATH is a record of its own in its place, and on standard error as well. The
// drawing named twice is checked once.
TEST_F(SmallFolder, MissingPathAmongGoodOnes)
{
    const QString welle = file(QStringLiteral("Welle.drw"));
    const QString achse = file(QStringLiteral("Achse.drw"));
    const QString missing = file(QStringLiteral("nirgends/Welle.drw"));
    const CliRun run = runInProcess(withFormat("jsonl", {welle, missing, achse, welle}));
    const QList<QJsonObject> records = parseJsonl(run.out);
    // Four paths give three records: the second mention of Welle.drw adds none, and the missing
    // path keeps its place between the two drawings.
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0).value(QStringLiteral("verdict")).toString(), QStringLiteral("match"));
    EXPECT_EQ(records.at(1).value(QStringLiteral("verdict")).toString(), QStringLiteral("error"));
    EXPECT_EQ(records.at(1).value(QStringLiteral("path")).toString(), missing);
    EXPECT_EQ(records.at(1).value(QStringLiteral("reason")).toString(), QStringLiteral("No such file or directory"));
    EXPECT_EQ(records.at(2).value(QStringLiteral("verdict")).toString(), QStringLiteral("mismatch"));
    EXPECT_EQ(run.err, "blattwart-check: " + missing.toUtf8() + ": No such file or directory\n");
    EXPECT_EQ(run.status, 2);

    const CliRun csv = runInProcess(withFormat("csv", {welle, missing}));
    // Row 0 is the header and row 1 Welle.drw. value() gives an empty row if there are too few, so
    // the test then fails instead of reading past the end.
    EXPECT_EQ(parseCsv(csv.out).value(2), (QStringList{missing, QStringLiteral("error"), QString(), QString(),
                                                      QStringLiteral("No such file or directory"), QString()}));
    const CliRun text = runInProcess(withFormat("text", {welle, missing}));
    // In the text format the missing path has no line on standard output. It is counted as an
    // error and not among the files checked, which leaves one file. Welle.drw matches and so has
    // no line either.
    EXPECT_EQ(text.out, "1 file checked, 0 mismatches, 0 unreadable, 1 error\n");
    EXPECT_EQ(csv.err, run.err);
    EXPECT_EQ(text.err, run.err);
}

#ifndef Q_OS_WIN
// A link of a drawing's name that leads to no file is listed with the folder and reported as
// skipped, with why, in its place in the order, so that a gate does not pass on a drawing that is
// not there (an archive that is not mounted). It is never opened.
TEST(CheckRun, LinksThatLeadToNoFileAreSkippedRecordsWithTheirReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("zeichnungen"));
    // Creates zeichnungen on the way to its subfolder ordner. The FIFO lies beside zeichnungen,
    // not in it, so only the link c.drw leads to it.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/ordner")));
    writeDrawing(folder + QStringLiteral("/a.drw"), "A");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    const struct {
        const char *name;
        QString target;
    } links[] = {
        {"b.drw", dir.filePath(QStringLiteral("archiv/b.drw"))}, // dangling: the archive is not there
        {"c.drw", dir.filePath(QStringLiteral("pipe"))},
        {"d.drw", QStringLiteral("ordner")},
        {"e.drw", QStringLiteral("e.drw")}, // a loop
        {"f.drw", QStringLiteral("a.drw")}, // a drawing
        {"g.drw", QStringLiteral("a.drw/x")}, // below something that is no folder
    };
    // A relative target is resolved from the folder the link lies in: "ordner" and "a.drw" mean
    // the entries next to the link, and "e.drw" means the link itself.
    for (const auto &link : links) {
        ASSERT_EQ(::symlink(QFile::encodeName(link.target).constData(),
                            QFile::encodeName(folder + u'/' + QLatin1String(link.name)).constData()), 0);
    }
    const QString noFile = QStringLiteral("No such file or directory");
    // In the order of the listing. f.drw leads to a real drawing and is checked under its own
    // name: the content says A, the name says F, hence a mismatch and not a skip.
    const struct {
        const char *name;
        const char *verdict;
        QString reason;
    } expected[] = {
        {"a.drw", "match", {}},
        {"b.drw", "skipped", noFile},
        {"c.drw", "skipped", QStringLiteral("Not a regular file")},
        {"d.drw", "skipped", QStringLiteral("Is a directory")},
        {"e.drw", "skipped", QStringLiteral("Too many levels of symbolic links")},
        {"f.drw", "mismatch", {}},
        {"g.drw", "skipped", QStringLiteral("Not a directory")},
    };

    // One job and eight must give the same records in the same order, though a skipped link may be
    // done sooner than a drawing that has to be read.
    for (const char *jobs : {"-j1", "-j8"}) {
        const CliRun run = runInProcess(withFormat("jsonl", {QStringLiteral("-r"), QString::fromLatin1(jobs), folder}));
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_EQ(run.err, QByteArray()) << jobs;
        const QList<QJsonObject> records = parseJsonl(run.out);
        ASSERT_EQ(records.size(), std::size(expected)) << jobs;
        for (size_t i = 0; i < std::size(expected); ++i) {
            const QJsonObject &record = records.at(qsizetype(i));
            EXPECT_EQ(record.value(QStringLiteral("path")).toString(), folder + u'/' + QLatin1String(expected[i].name));
            EXPECT_EQ(record.value(QStringLiteral("verdict")).toString(), QLatin1String(expected[i].verdict))
                << expected[i].name;
            EXPECT_EQ(record.value(QStringLiteral("reason")).toString(), expected[i].reason) << expected[i].name;
        }
    }
    const CliRun text = runInProcess(withFormat("text", {folder}));
    EXPECT_EQ(text.status, 2);
    // a.drw matches and has no line, so b.drw comes first. A skipped link has neither a candidate
    // nor a base name, hence the two empty quotes.
    const QByteArray firstLine = QFile::encodeName(folder) + "/b.drw: skipped (No such file or directory), found \"\", "
                                                             "expected \"\"\n";
    EXPECT_TRUE(text.out.startsWith(firstLine))
        << text.out.toStdString();
    // Skipped links count as files checked, unlike missing paths: one match, one mismatch and five
    // skipped make seven.
    EXPECT_TRUE(text.out.endsWith("\n7 files checked, 1 mismatch, 0 unreadable, 5 skipped\n")) << text.out.toStdString();
    // The highest version that is not there is what --latest checks.
    ASSERT_EQ(::symlink("nirgends", QFile::encodeName(folder + QStringLiteral("/a.drw.2")).constData()), 0);
    const CliRun latest = runInProcess(withFormat("csv", {QStringLiteral("--latest"), folder}));
    EXPECT_EQ(parseCsv(latest.out).value(1), (QStringList{folder + QStringLiteral("/a.drw.2"), QStringLiteral("skipped"),
                                                          QString(), QString(), noFile, QString()}));
}
#endif

// Exit statuses, from the drawings given.
struct StatusRow {
    const char *name;
    QStringList drawings; // names in the folder; "pipe.drw" is the FIFO, "gone" a missing PATH
    int status;
    // The default lets a row without options end at its status.
    QStringList options = {};
};

// GoogleTest finds this through the namespace of StatusRow and prints the row's name in a failure
// instead of the bytes of the struct.
void PrintTo(const StatusRow &row, std::ostream *os) { *os << row.name; }

class ExitStatus : public SmallFolder, public testing::WithParamInterface<StatusRow> {};

// The rows rank the outcomes: 0 when all match, 1 for a mismatch, 2 for anything unreadable or
// missing. Given together, the higher one wins, as for Achse.drw with pipe.drw, which gives 2.
TEST_P(ExitStatus, FollowsTheWorstVerdict)
{
    QStringList arguments = QStringList{QStringLiteral("--no-progress"), QStringLiteral("-q")} + GetParam().options;
    for (const QString &name : GetParam().drawings)
        arguments.append(file(name));
    const CliRun run = runInProcess(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.out.toStdString() << run.err.toStdString();
}

// The lambda turns each row's name into part of the test's name, so the names must be unique and
// made of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, ExitStatus, testing::Values(
    StatusRow{"AllMatch", {QStringLiteral("Welle.drw"), QStringLiteral("part.drw.10")}, 0},
    StatusRow{"EmptyFolder", {QStringLiteral("empty")}, 0},
    StatusRow{"OneMismatch", {QStringLiteral("Welle.drw"), QStringLiteral("Achse.drw")}, 1},
    StatusRow{"Unreadable", {QStringLiteral("Welle.drw"), QStringLiteral("pipe.drw")}, 2},
    StatusRow{"UnreadableWinsOverMismatch", {QStringLiteral("Achse.drw"), QStringLiteral("pipe.drw")}, 2},
    StatusRow{"MissingPath", {QStringLiteral("gone")}, 2},
    StatusRow{"MissingWinsOverMismatch", {QStringLiteral("Achse.drw"), QStringLiteral("gone")}, 2},
    StatusRow{"WholeFolder", {QString()}, 1},
    // With --error-on-empty a run that checked nothing is trouble; one that checked anything is not.
    StatusRow{"EmptyFolderErrorOnEmpty", {QStringLiteral("empty")}, 2, {QStringLiteral("--error-on-empty")}},
    StatusRow{"NonDrawingsOnlyErrorOnEmpty", {QStringLiteral("empty"), QStringLiteral("readme.txt/")}, 2,
              {QStringLiteral("--error-on-empty")}},
    StatusRow{"AllMatchErrorOnEmpty", {QStringLiteral("empty"), QStringLiteral("Welle.drw")}, 0,
              {QStringLiteral("--error-on-empty")}},
    StatusRow{"MismatchErrorOnEmpty", {QStringLiteral("Achse.drw")}, 1, {QStringLiteral("--error-on-empty")}},
    // The mismatching part.drw.2 is an old version: only part.drw.10 counts.
    StatusRow{"LatestOnly", {QStringLiteral("empty"), QStringLiteral("part.drw.10"), QStringLiteral("Welle.drw")}, 0,
              {QStringLiteral("--latest")}},
    StatusRow{"LatestOfTheFolder", {QString()}, 1, {QStringLiteral("--latest")}}),
    [](const testing::TestParamInfo<StatusRow> &row) { return std::string(row.param.name); });

TEST(CheckRun, EmptyFolderIsNoError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CliRun run = runInProcess({QStringLiteral("--no-progress"), dir.path()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0 files checked, 0 mismatches, 0 unreadable\n");
}

// An unmounted share or a mistyped empty folder must not pass a gate that asks for drawings.
TEST(CheckRun, EmptyFolderWithErrorOnEmptySaysNoDrawingsFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The complaint goes to standard error in the same words for each format, so a reader of jsonl
    // or csv does not find it among the records.
    for (const char *format : {"text", "jsonl", "csv"}) {
        const CliRun run = runInProcess(withFormat(format, {QStringLiteral("--error-on-empty"), dir.path()}));
        EXPECT_EQ(run.status, 2) << format;
        EXPECT_EQ(run.err, "blattwart-check: no drawings found\n") << format;
    }
}

TEST_F(SmallFolder, LatestChecksTheHighestVersionOnly)
{
    const CliRun all = runInProcess(withFormat("csv", {folder}));
    const CliRun latest = runInProcess(withFormat("csv", {QStringLiteral("--latest"), folder}));
    QStringList allPaths, latestPaths;
    for (const QStringList &row : parseCsv(all.out).mid(1))
        allPaths.append(row.value(0));
    for (const QStringList &row : parseCsv(latest.out).mid(1))
        latestPaths.append(row.value(0));
    const QString old = EntryPath(folder, QStringLiteral("part.drw.2"));
    // Makes sure the old version is in the full run. Otherwise removeAll() would take nothing away
    // and two equal lists would pass without --latest having done anything.
    ASSERT_TRUE(allPaths.contains(old));
    allPaths.removeAll(old);
    EXPECT_EQ(latestPaths, allPaths);
}

TEST(CheckRun, SameOutputForOneJobAndEight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Spreads 300 drawings over three subfolders, which is why the runs need -r. i / 10 gives the
    // part and i % 10 the version, so no name comes twice: i = 27 is f0/Teil2.drw.7 holding TEIL2,
    // a match, and i = 25 is f1/Teil2.drw.5 holding ANDERS, a mismatch.
    for (int i = 0; i < 300; ++i) {
        const QString sub = dir.filePath(QStringLiteral("f%1").arg(i % 3));
        QDir().mkpath(sub);
        const QString name = QStringLiteral("Teil%1.drw.%2").arg(i / 10).arg(i % 10);
        writeDrawing(sub + u'/' + name, i % 5 == 0 ? QByteArray("ANDERS") : QStringLiteral("TEIL%1").arg(i / 10).toUtf8());
    }
    for (const char *format : {"text", "jsonl", "csv"}) {
        const CliRun one = runInProcess(withFormat(format, {QStringLiteral("-r"), QStringLiteral("-j1"), dir.path()}));
        const CliRun eight = runInProcess(withFormat(format, {QStringLiteral("-r"), QStringLiteral("-j8"), dir.path()}));
        EXPECT_EQ(one.status, 1) << format;
        // Every fifth drawing mismatches, 60 in all. The text format adds the summary and so has
        // 61 lines, the least of the three formats. Fewer would mean that two runs agree on too
        // little output.
        EXPECT_GT(one.out.count('\n'), 60) << format;
        EXPECT_EQ(eight.out, one.out) << format;
        EXPECT_EQ(eight.status, one.status) << format;
    }
}

TEST(CheckRun, UsageErrorsGive64AndNoOutput)
{
    // In turn: no PATH at all, an unknown format, zero jobs, an unknown option and a separator
    // made from the byte FF. The last four also name a PATH, so it is the option that is refused
    // and not a missing argument.
    for (const QStringList &arguments : {QStringList{}, QStringList{QStringLiteral("-f"), QStringLiteral("xml"), QStringLiteral(".")},
                                         QStringList{QStringLiteral("--jobs=0"), QStringLiteral(".")},
                                         QStringList{QStringLiteral("--bogus"), QStringLiteral(".")},
                                         QStringList{QStringLiteral("--separator"), nameFromBytes("\xff"), QStringLiteral(".")}}) {
        const CliRun run = runInProcess(arguments);
        EXPECT_EQ(run.status, 64) << arguments.join(u' ').toStdString();
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_TRUE(run.err.startsWith("blattwart-check: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("\nUsage: blattwart-check [options] PATH...\n")) << run.err.toStdString();
    }
}

} // namespace
