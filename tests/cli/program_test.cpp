// The built program, run as a separate process.
#include "clitest.h"

#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace blattwart::test;

namespace {

TEST(Program, AFifoGivenAsPathIsUnreadableAndDoesNotHang)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.drw"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), fifo}, 10000);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "{\"path\":\"" + fifo.toUtf8() + "\",\"pathBytes\":\"" + fifo.toUtf8().toBase64()
                           + "\",\"verdict\":\"unreadable\",\"baseName\":\"PIPE\",\"candidate\":\"\","
                             "\"reason\":\"Not a regular file\"}\n");
    EXPECT_EQ(run.err, QByteArray());
}

TEST(Program, OnlyRecordsOnStandardOutputAndNoProgressOffATerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    writeDrawing(dir.filePath(QStringLiteral("Achse.drw")), "NABE");
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    EXPECT_EQ(run.status, 1);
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
    EXPECT_EQ(version.out, "blattwart-check " BLATTWART_VERSION "\n");
}

TEST(Program, UsageErrorSaysWhatAndHow)
{
    const CliRun run = runBinary({QStringLiteral("-r"), QStringLiteral("--format"), QStringLiteral("xml"), QStringLiteral(".")});
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err, "blattwart-check: unknown format 'xml' for --format (text, jsonl or csv)\n"
                       "Usage: blattwart-check [options] PATH...\n"
                       "       blattwart-check [options] --files-from FILE [PATH...]\n"
                       "Try 'blattwart-check --help' for more information.\n");
}

TEST(Program, AFailedWriteToStandardOutputIsReported)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(checkBinary(), {QStringLiteral("-f"), QStringLiteral("jsonl"), dir.path()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError(), "blattwart-check: standard output: No space left on device\n");
}

// A name that is no valid UTF-8 (a Latin-1 Ö) is opened by its own bytes and read as
// Windows-1252 for its base name.
TEST(Program, ADrawingWhoseNameIsNoUtf8IsCheckedByItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray name = QFile::encodeName(dir.path()) + "/\xD6lwanne.drw";
    FILE *file = std::fopen(name.constData(), "wb");
    ASSERT_NE(file, nullptr);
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

// Root reads everything: the refused folders and drawing need an unprivileged user. A folder
// that can be listed but not entered (r--) has drawings that are there but cannot be read.
TEST(Program, AFolderAndADrawingThatCannotBeReadAreReportedAndTheRestChecked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to switch to an unprivileged user";
    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (!QFile::exists(setpriv))
        GTEST_SKIP() << "no setpriv";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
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
    ASSERT_TRUE(QFile::setPermissions(listable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                    | QFileDevice::ReadOther));

    const CliRun run = runBinary({QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("csv"), dir.path()}, 30000,
                                 {setpriv, QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")});
    EXPECT_EQ(run.status, 2);
    const QList<QStringList> rows = parseCsv(run.out);
    const QString denied = QStringLiteral("Permission denied");
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(1), (QStringList{secret, QStringLiteral("unreadable"), QStringLiteral("SECRET"), QString(), denied}));
    EXPECT_EQ(rows.at(2), (QStringList{welle, QStringLiteral("match"), QStringLiteral("WELLE"), QStringLiteral("WELLE"),
                                       QString()}));
    EXPECT_EQ(rows.at(3), (QStringList{closed, QStringLiteral("error"), QString(), QString(), denied}));
    EXPECT_EQ(rows.at(4), (QStringList{listable + QStringLiteral("/teil.drw"), QStringLiteral("unreadable"),
                                       QStringLiteral("TEIL"), QString(), denied}));
    EXPECT_EQ(run.err, "blattwart-check: " + closed.toUtf8() + ": Permission denied\n");
}

} // namespace
