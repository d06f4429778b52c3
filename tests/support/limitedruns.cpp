// SPDX-License-Identifier: MIT
#include "limitedruns.h"
#include "testdrawings.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <unistd.h>

namespace blattwart::test {

// Readies a program and a folder of drawings for runs under resource limits, then builds the
// command that sets such a limit. prepare() has to come first and return an empty string, because
// limitedCommand() puts its wrapper together from the prlimit path and user prefix stored there.
// As root, the prefix and the program's copy both come from the nobody helpers; otherwise the
// prefix stays empty and the program runs from its own path.
QString LimitedRuns::prepare(const QString &program)
{
    m_prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (m_prlimit.isEmpty())
        return QStringLiteral("no prlimit");
    m_program = program;
    if (::geteuid() == 0) {
        m_asUser = asNobodyCommand();
        m_copy = std::make_unique<ProgramForNobody>(m_program);
        // Covers a missing setpriv too: the copy then has no path, so a root run never goes on
        // with an empty prefix.
        if (m_copy->path().isEmpty())
            return m_copy->whyNot();
        m_program = m_copy->path();
    }
    // A folder that cannot be made or opened up is a fault of the test, not of this machine.
    if (!m_folder.isValid()) {
        ADD_FAILURE() << "no temporary folder: " << m_folder.errorString().toStdString();
        return QStringLiteral("no temporary folder");
    }
    // Readable by the unprivileged user: the folder opened up, the drawings 0644.
    if (!QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther)) {
        ADD_FAILURE() << "the temporary folder cannot be opened up";
        return QStringLiteral("the temporary folder cannot be opened up");
    }
    for (int index = 0; index < 600; ++index) {
        const QByteArray base = "teil" + QByteArray::number(index);
        // Index 9 gives teil9.drw with the model NABE, index 10 gives teil10.drw with teil10.
        writeDrawing(m_folder.filePath(QString::fromLatin1(base + ".drw")), index % 9 == 0 ? QByteArray("NABE") : base);
    }
    return {};
}

std::optional<QStringList> LimitedRuns::limitedCommand(const QString &limit) const
{
    const QStringList wrapper = m_asUser + QStringList{m_prlimit, limit};
    QProcess probe;
    probe.start(wrapper.first(), wrapper.mid(1) + QStringList{QStringLiteral("true")});
    // The harmless program runs under the very limit asked for, so a limit too tight to start
    // anything also yields nullopt, as does a probe still running after ten seconds.
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    return wrapper;
}

} // namespace blattwart::test
