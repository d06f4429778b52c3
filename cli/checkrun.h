// SPDX-License-Identifier: MIT
#pragma once

#include "options.h"
#include "outputchannel.h"

#include <QStringList>

#include <functional>

namespace blattwart::cli {

// What a stop signal does to a run that cannot heed it within a moment, because the run waits
// on something that does not come back (a check whose read a server does not answer, a list of
// PATHs that does not end): Waits for it; or EndsProcess: the records handed on by then, the
// summary and "interrupted after N drawings" are written from another thread and the process
// ends at once with the signal's status. The program's main() takes EndsProcess; a run inside
// a test's process waits.
enum class StuckStop { Waits, EndsProcess };

// The whole program behind main(): reads the arguments that follow the program name, writes
// help, version, usage errors or the results, and returns the exit status.
int runProgram(const QStringList &arguments, OutputChannel &out, OutputChannel &err,
               StuckStop stuckStop = StuckStop::Waits);

// Checks the drawings of usable options and returns the exit status. The output goes to out, or
// to the file that -o names.
int runChecks(const Options &options, OutputChannel &out, OutputChannel &err,
              StuckStop stuckStop = StuckStop::Waits);

// The same, into out whatever -o says; outputName names out in messages. beforeProcessEnds runs
// when a stuck run ends the process from the stop watch (StuckStop::EndsProcess), after the end
// of the output is written.
int checkInto(const Options &options, OutputChannel &out, const QString &outputName, OutputChannel &err,
              StuckStop stuckStop = StuckStop::Waits, const std::function<void()> &beforeProcessEnds = [] {});

} // namespace blattwart::cli
