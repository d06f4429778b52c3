// SPDX-License-Identifier: MIT
// Lists of PATHs given to the program with --files-from, as people's tools write them.
#include "clitest.h"

#include <engine/filenames.h>
#include <tests/support/testfiles.h>
#ifndef Q_OS_WIN
#include <tests/support/filelimits.h>
#endif

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char **environ;
#endif

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::test;

namespace {

QByteArray utf16LittleEndianWithMark(const QString &text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

QString verdicts(const QList<QJsonObject> &records)
{
    QStringList shown;
    for (const QJsonObject &record : records)
        shown.append(record.value(QStringLiteral("verdict")).toString() + u' '
                     + record.value(QStringLiteral("path")).toString() + u' '
                     + record.value(QStringLiteral("reason")).toString());
    return shown.join(u'\n');
}

class Lists : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        groesse = QDir::toNativeSeparators(dir.filePath(u"Größe.drw"_qs));
        welle = QDir::toNativeSeparators(dir.filePath(u"Welle.drw"_qs));
        writeDrawing(groesse, "GR\xd6\xdf" "E");
        writeDrawing(welle, "WELLE");
        list = QDir::toNativeSeparators(dir.filePath(u"liste.txt"_qs));
    }

    QTemporaryDir dir;
    QString groesse;
    QString welle;
    QString list;
};

// Windows PowerShell's "dir -n -r *.drw* > liste.txt": UTF-16 with its mark and CRLF. A line
// that names nothing is an error that says which line of which list it is.
TEST_F(Lists, AUtf16ListWithCrlfNamesItsDrawings)
{
    const QString missing = QDir::toNativeSeparators(dir.filePath(u"weg.drw"_qs));
    writeFile(list, utf16LittleEndianWithMark(groesse + u"\r\n" + welle + u"\r\n\r\n" + missing + u"\r\n"));
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), QStringLiteral("--files-from"), list});
    const QList<QJsonObject> records = parseJsonl(run.out);
    EXPECT_EQ(verdicts(records), u"match "_qs + groesse + u" \nmatch "_qs + welle + u" \nerror "_qs + missing
                                     + u" No such file or directory (line 4 of "_qs + list + u')');
    EXPECT_EQ(run.status, 2);
}

// A UTF-8 list with a byte-order mark, as Notepad saves "UTF-8 with BOM", and CRLF.
TEST_F(Lists, AUtf8ListWithAMarkAndCrlf)
{
    writeFile(list, "\xEF\xBB\xBF" + (groesse + u"\r\n" + welle + u"\r\n").toUtf8());
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), QStringLiteral("--files-from"), list});
    EXPECT_EQ(verdicts(parseJsonl(run.out)), u"match "_qs + groesse + u" \nmatch "_qs + welle + u' ');
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

TEST_F(Lists, AListThatCannotBeOpenedIsNamedAsTheList)
{
    const QString missing = QDir::toNativeSeparators(dir.filePath(u"fehlt.txt"_qs));
    const CliRun run = runBinary({QStringLiteral("--files-from"), missing, welle});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "blattwart-check: " + missing.toUtf8() + ": No such file or directory (the --files-from list)\n");
    EXPECT_EQ(run.out, "1 file checked, 0 mismatches, 0 unreadable, 1 error\n");
}

TEST(ListOptions, NulEndedNamesNeedAList)
{
    const CliRun run = runBinary({QStringLiteral("-0"), QStringLiteral(".")});
    EXPECT_EQ(run.status, 64);
    EXPECT_TRUE(run.err.startsWith("blattwart-check: -0 (--null) is for the names of a --files-from list, and none is given\n"))
        << run.err.toStdString();
}

#ifdef Q_OS_WIN
// What a user of cmd does: "dir /b /s ... > liste.txt" writes the names in the console's code
// page (OEM), in which umlauts are no UTF-8 and not what the ANSI code page reads either.
TEST_F(Lists, ADirListOfCmdIsRead)
{
    QProcess dirCommand;
    dirCommand.setProgram(QStringLiteral("cmd.exe"));
    dirCommand.setNativeArguments(QStringLiteral("/c dir /b /s \"%1\\*.drw*\" > \"%2\"")
                                      .arg(QDir::toNativeSeparators(dir.path()), list));
    dirCommand.start();
    ASSERT_TRUE(dirCommand.waitForFinished(60000));
    QFile written(list);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    written.close();
    ASSERT_FALSE(bytes.contains(u"Größe"_qs.toUtf8())) << "dir wrote UTF-8; the test needs a code page";
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), QStringLiteral("--files-from"), list});
    EXPECT_EQ(verdicts(parseJsonl(run.out)), u"match "_qs + groesse + u" \nmatch "_qs + welle + u' ')
        << bytes.toHex(' ').toStdString();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

// Notepad's "ANSI": the ANSI code page.
TEST_F(Lists, AnAnsiListIsRead)
{
    const QString text = groesse + u"\r\n" + welle + u"\r\n";
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    QByteArray bytes(4 * text.size(), Qt::Uninitialized);
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, wide, int(text.size()), bytes.data(), int(bytes.size()), nullptr, nullptr));
    ASSERT_NE(bytes, text.toUtf8());
    writeFile(list, bytes);
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("jsonl"), QStringLiteral("--files-from"), list});
    EXPECT_EQ(verdicts(parseJsonl(run.out)), u"match "_qs + groesse + u" \nmatch "_qs + welle + u' ');
}
#else
// A line without end (as /dev/zero gives one) is read in bounded memory: 256 MiB of it through
// a FIFO, then a name. The line is an error with its number; the name after it is checked.
TEST_F(Lists, ALineWithoutEndDoesNotGrowMemory)
{
    const QByteArray fifo = QFile::encodeName(dir.filePath(u"endlos"_qs));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray output = QFile::encodeName(dir.filePath(u"out.jsonl"_qs));
    constexpr qsizetype mebibyte = 1024 * 1024;
    constexpr int lineMebibytes = 256;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const QByteArray binary = QFile::encodeName(checkBinary());
    const char *arguments[] = {binary.constData(), "-f", "jsonl", "--files-from", fifo.constData(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, binary.constData(), &actions, nullptr, const_cast<char **>(arguments), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd < 0)
            return;
        const QByteArray chunk(mebibyte, 'a');
        for (int i = 0; i < lineMebibytes; ++i)
            if (::write(fd, chunk.constData(), std::size_t(chunk.size())) != chunk.size())
                break;
        const QByteArray rest = "\n" + QFile::encodeName(welle) + "\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, rest.constData(), std::size_t(rest.size()));
        ::close(fd);
    });
    int status = 0;
    struct rusage usage = {};
    const pid_t ended = ::wait4(child, &status, 0, &usage);
    writer.join();
    ASSERT_EQ(ended, child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    // The program itself takes some 20 MiB; the line would take ten times that. (The address
    // sanitizer keeps freed memory aside, some hundred MiB of it: there the bound is not seen.)
    if (!test::UnderSanitizers) {
        EXPECT_LT(usage.ru_maxrss, 64 * 1024) << "KiB at the most";
    }

    QFile written(QFile::decodeName(output));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString where = u" (line 1 of "_qs + QFile::decodeName(fifo) + u')';
    EXPECT_EQ(verdicts(parseJsonl(written.readAll())),
              u"error "_qs + QFile::decodeName(fifo) + u" Longer than the longest path the system takes, 4095 bytes"_qs
                  + where + u"\nmatch "_qs + welle + u' ');
}
#endif

} // namespace
