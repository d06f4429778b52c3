// SPDX-License-Identifier: MIT
#include "clitest.h"

#include <cli/checkrun.h>
#include <cli/outputchannel.h>
#include <tests/support/testfiles.h>

#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace blattwart::test {

// Runs the command line program for tests, either inside the test process with buffered channels
// or as a child process, and turns captured output back into records that can be compared. Both
// ways of running fill a CliRun. The parsers report malformed input as non-fatal test failures and
// still return the records they collected.
CliRun runInProcess(const QStringList &arguments)
{
    cli::BufferChannel out;
    cli::BufferChannel err;
    CliRun run;
    run.status = cli::runProgram(arguments, out, err);
    run.out = out.bytes();
    run.err = err.bytes();
    return run;
}

QString checkBinary() { return QStringLiteral(BLATTWART_CHECK_BINARY); }

CliRun runBinary(const QStringList &arguments, int timeoutMs, const QStringList &wrapper)
{
    return runBinaryAt(checkBinary(), arguments, timeoutMs, wrapper);
}

CliRun runBinaryAt(const QString &binary, const QStringList &arguments, int timeoutMs, const QStringList &wrapper)
{
    QProcess process;
    // A wrapper {"a", "b"} starts a with b, then the binary, then the arguments.
    if (wrapper.isEmpty())
        process.start(binary, arguments);
    else
        process.start(wrapper.first(), wrapper.mid(1) + QStringList{binary} + arguments);
    CliRun run;
    // Also false when the process could not be started, so that ends in the same failure.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "blattwart-check did not end within " << timeoutMs << " ms";
        // The status stays -1 and both outputs stay empty, even if the program had written
        // something.
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QList<QJsonObject> parseJsonl(const QByteArray &bytes)
{
    QList<QJsonObject> records;
    if (bytes.isEmpty())
        return records;
    EXPECT_TRUE(bytes.endsWith('\n'));
    // Without the final LF, "{}\n{}\n" splits into two lines and no empty third one, which would
    // fail to parse.
    for (const QByteArray &line : bytes.chopped(1).split('\n')) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        // A line that failed to parse adds an empty object, so later records keep their index.
        records.append(document.object());
    }
    return records;
}

QList<QStringList> parseCsv(const QByteArray &bytes, QChar separator)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Tested before the closing quote: "a""b" reads as a"b, and the extra step skips the
            // second quote of the pair.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            EXPECT_TRUE(field.isEmpty()) << "a quote inside an unquoted field";
            quoted = true;
        } else if (c == separator) {
            record.append(field);
            // A CR without LF after it falls through and is kept as field text.
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record.append(field);
            field.clear();
            records.append(record);
            record.clear();
            ++i;
        } else {
            EXPECT_NE(c, u'\n') << "a bare LF outside quotes";
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "the last record does not end with CRLF";
    return records;
}

} // namespace blattwart::test
