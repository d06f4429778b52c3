// SPDX-License-Identifier: MIT
#pragma once

#include <engine/orderedresults.h>

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

class QAbstractEventDispatcher;
class QWidget;

namespace blattwart {

// How the window's thread waits for the checks of a click or a sweep. A wait that ends within
// a moment sleeps, as any wait does: nothing on screen changes meanwhile. A longer one (a file
// server that is slow or has stopped answering) keeps answering the window system, so that the
// window repaints and can be closed, and drops the user's input to the window (mouse, keys,
// drops), which the window does not take while a handler runs. After half a second of waiting
// the cursor is busy.
class WindowWait final : public QObject, public ResultWait {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowWait)

public:
    // window: whose input is dropped while the wait answers the window system.
    explicit WindowWait(QWidget *window);
    ~WindowWait() override;

    void waitUntil(const std::function<bool()> &ready) override;
    void wake() override;

    // Whether this thread is inside waitUntil (a close then comes from inside a handler).
    bool isWaiting() const { return m_waiting > 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QAbstractEventDispatcher *m_dispatcher;
    int m_waiting = 0;      // the window's thread only: waits under way
    int m_answering = 0;    // the window's thread only: of them, those answering the window system
    std::atomic<bool> m_wakeDispatcher = false;
    std::mutex m_mutex;
    std::condition_variable m_woken;
};

// Runs work (a question to the file system: a folder's listing, whether a folder is there) on a
// thread of its own, while the calling thread waits for it through wait as for a click's check:
// a file server that does not answer holds that thread, and the window keeps answering. Returns
// what work returns. Where no thread can be started, work runs on the calling thread.
template <typename Result, typename Work>
Result runAside(ResultWait &wait, Work &&work)
{
    std::optional<Result> result;
    bool filled = false;
    OrderedResults::Options run;
    run.jobs = 2; // one worker: the work; this thread waits
    run.mostItems = 1;
    run.wait = &wait;
    OrderedResults::run<std::optional<Result>>(
        run, [&](std::optional<Result> &) { return !std::exchange(filled, true); },
        [&](std::optional<Result> &slot) { slot.emplace(work()); },
        [&](std::optional<Result> &slot) {
            result = std::move(slot);
            return true;
        });
    return result ? std::move(*result) : Result();
}

} // namespace blattwart
