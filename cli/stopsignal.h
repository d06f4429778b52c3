// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace blattwart::cli {

// The signals that end a run early: SIGINT, SIGTERM and SIGHUP on POSIX, Ctrl+C and Ctrl+Break
// in a Windows console. The first asks the run to stop: no check starts after it, and the run
// ends with the records it has completed. A second one ends the program at once, as the
// system ends it.

// Catches them, for the whole process (main() only; stopsignal_posix.cpp, _win.cpp). A signal that the program was started
// with set to be ignored (nohup, a background job of a script) stays ignored.
void catchStopSignals();

// The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP, or on Windows SIGINT for
// Ctrl+C and SIGBREAK for Ctrl+Break), or 0.
int stopSignal();

// Asks the run to stop as that signal does; the first request holds. The signal handlers do
// this; the tests call it directly.
void requestStop(int signal);

// Forgets the request (tests only: the request is the process's).
void clearStopRequest();

} // namespace blattwart::cli
