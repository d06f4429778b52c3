// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

#include <memory>

class QCoreApplication;

namespace blattwart::cli {

// The program's arguments without its name, as the system gave them (programarguments_posix.cpp,
// _win.cpp): on POSIX each as its bytes, kept exactly (a PATH is bytes); on Windows the wide
// ones, which main() has only in the ANSI code page, read by Qt through an application object
// that lives as long as this one.
class ProgramArguments final {
public:
    ProgramArguments(int &argc, char **argv);
    ~ProgramArguments();
    Q_DISABLE_COPY_MOVE(ProgramArguments)

    const QStringList &list() const { return m_list; }

private:
    std::unique_ptr<QCoreApplication> m_application; // Windows only
    QStringList m_list;
};

} // namespace blattwart::cli
