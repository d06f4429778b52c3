// SPDX-License-Identifier: MIT
#include "terminationclose.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace blattwart {

namespace {

// Static because a signal handler is given no context of its own. The pair stays open once made,
// as later calls reuse it.
int signalSocket[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

} // namespace

void closeOnTermination(QWidget *window)
{
    // Once for the process; a later window (the next test's) is closed in its place.
    const bool first = signalSocket[0] < 0;
    if (first && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    // A child of the window, so it goes when the window does, while the socket stays for the
    // notifier of a later window.
    auto *notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window,
                     [window = QPointer<QWidget>(window)] {
                         char byte = 0;
                         [[maybe_unused]] const ssize_t got = ::read(signalSocket[1], &byte, 1);
                         if (!window)
                             return;
                         window->setProperty(ClosingOnSignalProperty, true);
                         window->close();
                     });
    // The handlers belong to the process and remain from the first call; a later call needs only
    // its own notifier.
    if (!first)
        return;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are resumed where the system allows it, rather than
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace blattwart
