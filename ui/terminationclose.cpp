// SPDX-License-Identifier: MIT
#include "terminationclose.h"

#include <QPointer>
#include <QWidget>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>
#endif

#ifndef Q_OS_WIN
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace blattwart {

#ifdef Q_OS_WIN

namespace {

// The session ends (logging off, shutting down): Windows ends the program once the window has
// answered WM_ENDSESSION, so the window is closed while it answers.
class SessionEndClose final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit SessionEndClose(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~SessionEndClose() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(SessionEndClose)

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        // The type is tested first, since message points to a MSG only for that type. A wParam of
        // FALSE means that the session goes on after all, so the window stays open.
        if (type != "windows_generic_MSG" || msg->message != WM_ENDSESSION || msg->wParam == FALSE
            || !m_window)
            return false;
        // Set before close(), so that whatever handles the close can already read it.
        m_window->setProperty(ClosingOnSignalProperty, true);
        m_window->close();
        return false; // Qt answers it too
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void closeOnTermination(QWidget *window)
{
    // The window owns the filter as its child, so destroying the window also uninstalls it.
    new SessionEndClose(window);
}

#else

namespace {

// The handler writes to [0] and the notifier reads from [1]; a negative [0] means that no pair
// exists yet.
int signalSocket[2] = {-1, -1};

// Runs in the middle of whatever the signal interrupted, so it may call only async-signal-safe
// functions, such as write().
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
    // On failure no handler has been installed yet, so the signals keep the effect they had.
    if (first && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window,
                     [window = QPointer<QWidget>(window)] {
                         // Takes the byte out, or the notifier would fire for it again. Two
                         // signals in a row leave two bytes and so cause two activations.
                         char byte = 0;
                         [[maybe_unused]] const ssize_t got = ::read(signalSocket[1], &byte, 1);
                         if (!window)
                             return;
                         window->setProperty(ClosingOnSignalProperty, true);
                         window->close();
                     });
    if (!first)
        return;
    // Installed last, once the pair and its reader exist, so that no signal finds -1 in
    // signalSocket[0].
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

#endif

} // namespace blattwart
