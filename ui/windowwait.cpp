// SPDX-License-Identifier: MIT
#include "windowwait.h"

#include "busycursor.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <optional>

namespace blattwart {

namespace {

// A wait this short sleeps: a local disk or a server that answers never gets here.
constexpr std::chrono::milliseconds sleepingWait{100};
// From here on the cursor is busy.
constexpr int busyAfterMs = 500;

// Close, paint and timer events fall to the default, so they still go through while input is
// dropped.
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Gesture:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

// Must be constructed on the window's thread: instance() gives the calling thread's dispatcher,
// the one wake() later rouses.
WindowWait::WindowWait(QWidget *window)
    : m_window(window)
    , m_dispatcher(QAbstractEventDispatcher::instance())
{
    qApp->installEventFilter(this);
}

WindowWait::~WindowWait()
{
    qApp->removeEventFilter(this);
}

void WindowWait::waitUntil(const std::function<bool()> &ready)
{
    if (ready())
        return;
    QElapsedTimer waited;
    waited.start();
    {
        std::unique_lock lock(m_mutex);
        // Returns the last value of ready(), so a timeout with the result just in still ends the
        // wait here.
        if (m_woken.wait_for(lock, sleepingWait, ready))
            return;
    }
    ++m_waiting;
    // A count, not a flag: a handler run by processEvents below may wait again, and the inner
    // wait's end must not let input through for the outer one.
    ++m_answering;
    m_wakeDispatcher.store(true);
    std::optional<BusyCursor> busy;
    QTimer busySoon; // wakes the loop below when the cursor is due
    busySoon.setSingleShot(true);
    busySoon.setTimerType(Qt::PreciseTimer);
    // Both sides store, then load: either wake() sees m_wakeDispatcher or ready() sees the result.
    while (!ready()) {
        if (!busy) {
            // After the 100 ms sleep about 400 ms are left; the timer then ends the blocking
            // processEvents, and the next pass finds left <= 0 and sets the cursor.
            const qint64 left = busyAfterMs - waited.elapsed();
            if (left <= 0)
                busy.emplace();
            else if (!busySoon.isActive())
                busySoon.start(int(left));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (--m_answering == 0)
        m_wakeDispatcher.store(false);
    --m_waiting;
}

void WindowWait::wake()
{
    {
        // A waiter holds the mutex from its failed check until it sleeps. Taking it once, even for
        // nothing, keeps the notify from falling into that gap and being lost.
        const std::lock_guard lock(m_mutex);
    }
    m_woken.notify_all();
    if (m_wakeDispatcher.load() && m_dispatcher)
        m_dispatcher->wakeUp();
}

bool WindowWait::eventFilter(QObject *watched, QEvent *event)
{
    if (m_answering == 0 || !isUserInput(event->type()))
        return false;
    // Shortcuts go to the action or shortcut object, which is neither widget nor window, so the
    // tests below would let them pass.
    if (event->type() == QEvent::Shortcut)
        return true;
    // Child widgets count through window(); other top-level windows keep their input.
    if (watched->isWidgetType())
        return static_cast<QWidget *>(watched)->window() == m_window;
    if (watched->isWindowType())
        return static_cast<QWindow *>(watched) == m_window->windowHandle();
    return false;
}

} // namespace blattwart
