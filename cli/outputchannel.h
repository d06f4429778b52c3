// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

#include <cstdio>
#include <memory>

namespace blattwart::cli {

class ConsoleOutput;

// Where the program's bytes go: standard output or error, or a buffer in the tests.
class OutputChannel
{
public:
    virtual ~OutputChannel() = default;
    virtual void write(QByteArrayView bytes) = 0;
    virtual void flush() = 0;
    virtual bool isTerminal() const = 0;
    // Why a write failed, or an empty text when every write went through.
    virtual QString writeError() const = 0;
    bool hasFailed() const { return !writeError().isEmpty(); }
};

// A standard stream (outputchannel_posix.cpp, _win.cpp tell a terminal). On Windows, a stream that is a console gets text through the console's
// wide-character interface (consoleoutput.h), and is the only kind taken for a terminal.
class StdioChannel final : public OutputChannel
{
public:
    explicit StdioChannel(std::FILE *file);
    ~StdioChannel() override;
    Q_DISABLE_COPY_MOVE(StdioChannel)

    void write(QByteArrayView bytes) override;
    void flush() override;
    bool isTerminal() const override { return m_terminal; }
    QString writeError() const override { return m_error; }

private:
    void writeToStream(QByteArrayView bytes); // through the C library's stream
    void noteFailure();

    std::FILE *m_file;
    std::unique_ptr<ConsoleOutput> m_console; // Windows, on a console: where the text goes
    bool m_terminal;
    QString m_error;
};

// A file that -o names. What is written goes to a temporary file beside it, which takes the
// file's place only when the run has written it whole (commit): a run that fails leaves an
// earlier report as it was, and a reader never sees half of one. A name that is no regular file
// (a FIFO, a device such as /dev/stdout) is written to as it is, never replaced.
class FileChannel final : public OutputChannel
{
public:
    explicit FileChannel(const QString &fileName);
    ~FileChannel() override;
    Q_DISABLE_COPY_MOVE(FileChannel)

    // Why the file cannot be written, or an empty text.
    QString openError() const { return m_openError; }
    void write(QByteArrayView bytes) override;
    void flush() override;
    bool isTerminal() const override { return false; }
    QString writeError() const override { return m_error; }
    // Puts the file in place; false, with writeError() saying why, when that failed.
    bool commit();

private:
    std::unique_ptr<QFileDevice> m_file; // a QSaveFile for a regular file, else a QFile
    bool m_replaces = false;             // m_file is a QSaveFile
    QString m_openError;
    QString m_error;
};

class BufferChannel final : public OutputChannel
{
public:
    BufferChannel() = default;
    Q_DISABLE_COPY_MOVE(BufferChannel)

    void write(QByteArrayView bytes) override { m_bytes.append(bytes); }
    void flush() override {}
    bool isTerminal() const override { return false; }
    QString writeError() const override { return {}; }

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace blattwart::cli
