// SPDX-License-Identifier: MIT
#include "handleshortage.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace blattwart::detail {

namespace {

using Clock = std::chrono::steady_clock;

qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The opens that wait for a handle. Each tries again as soon as a handle of the process is
// closed, or after a pause that grows to 10 ms. A shortage lasts when no open of the whole
// process has succeeded for LastingShortageMilliseconds: with many checks in flight on a slow
// file server and a tight limit, some opens wait long for their turn while the others go on,
// and their verdict must not depend on that.
class ShortageWaits final
{
public:
    bool anyWaiting() const { return m_waiting.load(std::memory_order_relaxed) > 0; }

    // An open succeeded while others wait: the shortage does not last.
    void opened() { m_lastOpened.store(nowNanoseconds(), std::memory_order_relaxed); }

    bool waitAndRetry(const std::function<bool()> &attempt, int error)
    {
        m_waiting.fetch_add(1);
        const qint64 start = nowNanoseconds();
        constexpr qint64 lasting = qint64(LastingShortageMilliseconds) * 1'000'000;
        std::chrono::microseconds pause{50};
        bool success = false;
        for (;;) {
            const qint64 since = qMax(start, m_lastOpened.load(std::memory_order_relaxed));
            if (nowNanoseconds() - since >= lasting)
                break;
            {
                std::unique_lock lock(m_wakeMutex);
                const quint64 closedBefore = m_closed;
                m_woken.wait_for(lock, pause, [&] { return m_closed != closedBefore; });
            }
            pause = qMin(pause * 2, std::chrono::microseconds(10'000));
            if (attempt()) {
                opened();
                success = true;
                break;
            }
            error = errno;
            if (!isTransientOpenError(error))
                break;
        }
        m_waiting.fetch_sub(1);
        errno = error;
        return success;
    }

    void handleClosed()
    {
        if (!anyWaiting())
            return;
        {
            const std::lock_guard lock(m_wakeMutex);
            ++m_closed;
        }
        m_woken.notify_one(); // one handle, one open that can take it
    }

private:
    std::atomic<int> m_waiting = 0;
    std::atomic<qint64> m_lastOpened = 0;
    std::mutex m_wakeMutex;
    std::condition_variable m_woken;
    quint64 m_closed = 0; // guarded by m_wakeMutex
};

ShortageWaits &shortageWaits()
{
    static ShortageWaits waits;
    return waits;
}

} // namespace

bool isTransientOpenError(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == EINTR;
}

bool openThroughShortage(const std::function<bool()> &attempt)
{
    ShortageWaits &waits = shortageWaits();
    for (;;) {
        if (attempt()) {
            if (waits.anyWaiting())
                waits.opened();
            return true;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if (!isTransientOpenError(error))
            return false;
        return waits.waitAndRetry(attempt, error);
    }
}

void handleClosed() { shortageWaits().handleClosed(); }

} // namespace blattwart::detail
