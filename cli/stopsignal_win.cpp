// SPDX-License-Identifier: MIT
#include "stopsignal.h"
#include "stopsignal_win.h"

#include <csignal>

#include <windows.h>

namespace blattwart::cli {

namespace {

BOOL WINAPI onConsoleControl(DWORD event) { return takeConsoleControl(event) ? TRUE : FALSE; }

} // namespace

void catchStopSignals()
{
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

// The console's control handler runs on a thread of its own: nothing to set aside.
StopSignalsAside::StopSignalsAside(bool active)
    : m_active(active)
{
}

StopSignalsAside::~StopSignalsAside() = default;

void StopSignalsAside::takeStopSignalsHere() {}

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

} // namespace blattwart::cli
