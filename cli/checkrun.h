// SPDX-License-Identifier: MIT
#pragma once

#include "options.h"
#include "outputchannel.h"

#include <QStringList>

namespace blattwart::cli {

// The whole program behind main(): reads the arguments that follow the program name, writes
// help, version, usage errors or the results, and returns the exit status.
int runProgram(const QStringList &arguments, OutputChannel &out, OutputChannel &err);

// Checks the drawings of usable options and returns the exit status. The output goes to out, or
// to the file that -o names.
int runChecks(const Options &options, OutputChannel &out, OutputChannel &err);

// The same, into out whatever -o says; outputName names out in messages.
int checkInto(const Options &options, OutputChannel &out, const QString &outputName, OutputChannel &err);

} // namespace blattwart::cli
