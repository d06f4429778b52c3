// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <tests/support/printers.h> // readable failures of texts
#include <tests/support/testdrawings.h>

namespace blattwart::test {

struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program's code in this process, with standard output and error captured.
CliRun runInProcess(const QStringList &arguments);

// The path of the built blattwart-check.
QString checkBinary();

// Runs the built blattwart-check; a run that does not end within timeoutMs fails the test.
CliRun runBinary(const QStringList &arguments, int timeoutMs = 30000,
                 const QStringList &wrapper = {});

// The same with another copy of the program (see ProgramForNobody).
CliRun runBinaryAt(const QString &binary, const QStringList &arguments, int timeoutMs = 30000,
                   const QStringList &wrapper = {});

QList<QJsonObject> parseJsonl(const QByteArray &bytes);

// RFC 4180 records: fields may be quoted, with "" for a quote; records end with CRLF.
QList<QStringList> parseCsv(const QByteArray &bytes, QChar separator = u',');

} // namespace blattwart::test
