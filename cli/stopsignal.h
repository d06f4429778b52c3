// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

namespace blattwart::cli {

// The signals that end a run early: SIGINT, SIGTERM and SIGHUP on POSIX, Ctrl+C and Ctrl+Break
// in a Windows console. The first asks the run to stop: no check starts after it, and the run
// ends with the records it has completed. A second one ends the program at once, as the
// system ends it.

// Catches them, for the whole process (main() only). A signal that the program was started
// with set to be ignored (nohup, a background job of a script) stays ignored.
void catchStopSignals();

// The signal that asked the run to stop (SIGINT, SIGTERM, SIGHUP, or on Windows SIGINT for
// Ctrl+C and SIGBREAK for Ctrl+Break), or 0.
int stopSignal();

// Asks the run to stop as that signal does; the first request holds. The signal handlers do
// this; the tests call it directly.
void requestStop(int signal);

// While it lives, the stop signals are blocked on the thread that made it, and so on every
// thread that thread starts meanwhile, but the one that calls takeStopSignalsHere(). The kernel
// hands a process's signal to a thread that does not block it, and may pick one that a file
// server holds in an uninterruptible wait (a page being read from a share that does not
// answer): then no handler runs before the read returns. The stop watch takes them instead.
// Inactive (false) it does nothing. On Windows, where the console's control handler runs on a
// thread of its own, it does nothing.
class StopSignalsAside final {
public:
    explicit StopSignalsAside(bool active);
    ~StopSignalsAside();
    StopSignalsAside(const StopSignalsAside &) = delete;
    StopSignalsAside &operator=(const StopSignalsAside &) = delete;

    // Lets the stop signals reach the calling thread again (the thread that takes them, or the
    // run itself where that thread could not be started).
    static void takeStopSignalsHere();

private:
    bool m_active;
};

// Forgets the request (tests only: the request is the process's).
void clearStopRequest();

#ifdef Q_OS_WIN
// The console's control handler: true when it took the event (the first Ctrl+C or
// Ctrl+Break), false to leave it to the system's, which ends the program.
bool takeConsoleControl(unsigned long event);
#endif

} // namespace blattwart::cli
