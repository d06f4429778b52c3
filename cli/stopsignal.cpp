// SPDX-License-Identifier: MIT
#include "stopsignal.h"

#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace blattwart::cli {

namespace {

// Written from a signal handler (or, on Windows, the console's control thread): lock-free.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifndef Q_OS_WIN
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onStopSignal(int signal)
{
    const int savedErrno = errno;
    requestStop(signal);
    // The next one ends the program as the system ends it: the run has been told already.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (const int each : stopSignals) {
        struct sigaction current {};
        if (::sigaction(each, nullptr, &current) == 0 && current.sa_handler == onStopSignal)
            ::sigaction(each, &byDefault, nullptr);
    }
    errno = savedErrno;
}
#else
BOOL WINAPI onConsoleControl(DWORD event) { return takeConsoleControl(event) ? TRUE : FALSE; }
#endif

} // namespace

void catchStopSignals()
{
#ifndef Q_OS_WIN
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // Calls that the signal interrupts go on (a write to a slow pipe, a read of the list of
    // PATHs): the run stops at its next step, not with an error from one of them.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int each : stopSignals)
        sigaddset(&action.sa_mask, each);
    for (const int each : stopSignals) {
        struct sigaction old {};
        if (::sigaction(each, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(each, &action, nullptr);
    }
#else
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
#endif
}

#ifndef Q_OS_WIN
namespace {
sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int each : stopSignals)
        sigaddset(&set, each);
    return set;
}
} // namespace

StopSignalsAside::StopSignalsAside(bool active)
    : m_active(active)
{
    if (!m_active)
        return;
    const sigset_t set = stopSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignalsAside::~StopSignalsAside()
{
    if (m_active)
        takeStopSignalsHere();
}

void StopSignalsAside::takeStopSignalsHere()
{
    const sigset_t set = stopSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
#else
StopSignalsAside::StopSignalsAside(bool active)
    : m_active(active)
{
}

StopSignalsAside::~StopSignalsAside() = default;

void StopSignalsAside::takeStopSignalsHere() {}
#endif

int stopSignal() { return requested.load(); }

void requestStop(int signal)
{
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

void clearStopRequest() { requested.store(0); }

#ifdef Q_OS_WIN
bool takeConsoleControl(unsigned long event)
{
    int signal = 0;
    if (event == CTRL_C_EVENT)
        signal = SIGINT;
    else if (event == CTRL_BREAK_EVENT)
        signal = SIGBREAK;
    if (signal == 0 || stopSignal() != 0)
        return false; // closing the console, logging off, or a second interruption
    requestStop(signal);
    return true;
}
#endif

} // namespace blattwart::cli
