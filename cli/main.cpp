// SPDX-License-Identifier: MIT
#include "checkrun.h"
#include "outputchannel.h"
#include "stopsignal.h"

#include <engine/allocatorarenas.h>
#include <engine/filenames.h>

#include <QStringList>

#include <cstdio>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#endif

int main(int argc, char *argv[])
{
    blattwart::cli::catchStopSignals(); // first: until then a signal ends the program unannounced
    // The checks run on up to 128 threads; under a limit of address space their own allocator
    // arenas would take it all. A setting for the whole process, so made here, before any thread.
    blattwart::shareAllocatorArenasUnderAddressLimit();
    QStringList arguments;
#ifdef Q_OS_WIN
    // Windows hands main() its arguments in the ANSI code page; Qt reads the wide ones.
    const QCoreApplication app(argc, argv);
    arguments = QCoreApplication::arguments().mid(1);
#else
    for (int i = 1; i < argc; ++i)
        arguments.append(blattwart::nameFromBytes(argv[i])); // a PATH is bytes, kept exactly
#endif
    blattwart::cli::StdioChannel out(stdout);
    blattwart::cli::StdioChannel err(stderr);
    return blattwart::cli::runProgram(arguments, out, err, blattwart::cli::StuckStop::EndsProcess);
}
