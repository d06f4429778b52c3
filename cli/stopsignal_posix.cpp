// SPDX-License-Identifier: MIT
#include "stopsignal.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace blattwart::cli {

namespace {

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

sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int each : stopSignals)
        sigaddset(&set, each);
    return set;
}

} // namespace

void catchStopSignals()
{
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
}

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

} // namespace blattwart::cli
