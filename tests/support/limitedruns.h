// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: what the tests of a program run under limits of open files, processes and address
// space share. The limits are set with prlimit; root is not held by the process limit, so where
// the tests run as root the runs switch to the unprivileged user, with a copy of the program
// that this user can reach.
#include "testfiles.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace blattwart::test {

class LimitedRuns final {
public:
    LimitedRuns() = default;
    LimitedRuns(const LimitedRuns &) = delete;
    LimitedRuns &operator=(const LimitedRuns &) = delete;

    // Finds prlimit, readies program for the user that the limits hold, and writes the folder of
    // drawings. Empty when the runs can go ahead, otherwise why they cannot here (for a skip);
    // a folder that cannot be written fails the test as well.
    QString prepare(const QString &program);

    // The program the runs start: a copy for the unprivileged user where the tests run as root.
    const QString &program() const { return m_program; }
    // 600 drawings teil0.drw ... teil599.drw that the user can read; every ninth, from teil0,
    // shows the model NABE, the others their own.
    QString folder() const { return m_folder.path(); }
    // What goes in front of program() for a run under limit (a prlimit option such as
    // "--nofile=6") as that user; empty when the limit cannot be set here.
    std::optional<QStringList> limitedCommand(const QString &limit) const;

private:
    QString m_prlimit;
    QStringList m_asUser;
    std::unique_ptr<ProgramForNobody> m_copy;
    QString m_program;
    QTemporaryDir m_folder;
};

} // namespace blattwart::test
