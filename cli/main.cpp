// SPDX-License-Identifier: MIT
#include "checkrun.h"
#include "outputchannel.h"
#include "programarguments.h"
#include "stopsignal.h"

#include <engine/allocatorarenas.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    blattwart::cli::catchStopSignals(); // first: until then a signal ends the program unannounced
    // The checks run on up to 128 threads; under a limit of address space their own allocator
    // arenas would take it all. A setting for the whole process, so made here, before any thread.
    blattwart::shareAllocatorArenasUnderAddressLimit();
    const blattwart::cli::ProgramArguments arguments(argc, argv);
    blattwart::cli::StdioChannel out(stdout);
    blattwart::cli::StdioChannel err(stderr);
    return blattwart::cli::runProgram(arguments.list(), out, err, blattwart::cli::StuckStop::EndsProcess);
}
