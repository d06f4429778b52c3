// SPDX-License-Identifier: MIT
#include "programarguments.h"

#include <engine/filenames.h>

#include <QCoreApplication>

namespace blattwart::cli {

// Keeps each argument after the program's name, converted by nameFromBytes; m_application stays
// null, as no application object is made.
ProgramArguments::ProgramArguments(int &argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        m_list.append(nameFromBytes(argv[i]));
}

ProgramArguments::~ProgramArguments() = default;

} // namespace blattwart::cli
