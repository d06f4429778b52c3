// SPDX-License-Identifier: MIT
#include "programarguments.h"

#include <QCoreApplication>

namespace blattwart::cli {

// Builds the application object before the list, in member order, because
// QCoreApplication::arguments() needs it; mid(1) drops the program's name.
ProgramArguments::ProgramArguments(int &argc, char **argv)
    : m_application(std::make_unique<QCoreApplication>(argc, argv))
    , m_list(QCoreApplication::arguments().mid(1))
{
}

ProgramArguments::~ProgramArguments() = default;

} // namespace blattwart::cli
