// SPDX-License-Identifier: MIT
#include "orderedresults.h"

#include "threadstart.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace blattwart {

namespace {

// An item whose work takes this long on average waits on something else than the processor.
constexpr qint64 slowCheckNanoseconds = 200'000;

} // namespace

// The ring. Sequence numbers [delivered, published) belong to the workers until their done
// flag is set, [published, delivered + size) to the calling thread, which fills them. Claims
// and done flags are atomic; the mutex only guards going to sleep and waking up, and both sides
// wake the other in batches, so that an item costs no thread switch.
class OrderedResults::Ring final
{
public:
    Ring(qsizetype size, int maxWorkers, Steps &steps, const Options &options)
        : m_done(size_t(size))
        , m_workers(maxWorkers)
        , m_maxWorkers(maxWorkers)
        , m_targetWorkers(qMin(maxWorkers, qMax(2, processorCount())))
        , m_steps(steps)
        , m_options(options)
    {
    }
    Q_DISABLE_COPY_MOVE(Ring)

    ~Ring()
    {
        m_stopping.store(true); // a stopped run leaves the items not yet claimed undone
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_workReady.notify_all();
        m_workers.joinAll(); // each ends the item it holds, then sees m_closing
    }

    qsizetype size() const { return qsizetype(m_done.size()); }
    qsizetype slot(qsizetype sequence) const { return sequence % size(); }

    // Hands the items before filled to the workers, starting one worker per item up to the
    // limit and waking one that sleeps; each worker that takes an item and sees more waiting
    // wakes the next. So no more workers wake than there is work for: on a local disk a few
    // keep up with the items, on a file server all of them are soon busy.
    void publish(qsizetype filled)
    {
        m_published.store(filled);
        startWorkers(qMin<qsizetype>(m_targetWorkers, filled));
        wakeOneIfIdle();
    }

    // Called before the calling thread waits for a result. Checks that wait on a file server
    // take a millisecond or more each, checks of a warm local disk a few microseconds: only
    // when every worker is busy, more items wait and a check takes long does the pool grow
    // towards the limit, doubling. On a local disk the workers it has keep up, and more of them
    // would only take processor time from the thread that hands the results on.
    void growIfWaitingOnChecks()
    {
        if (m_targetWorkers >= m_maxWorkers || m_refused || m_idleWorkers.load() > 0
            || m_claimed.load() >= m_published.load())
            return;
        const qint64 checks = m_checksTimed.load(std::memory_order_relaxed);
        if (checks == 0 || m_checkNanoseconds.load(std::memory_order_relaxed) / checks < slowCheckNanoseconds)
            return;
        m_targetWorkers = qMin(m_maxWorkers, m_targetWorkers * 2);
        startWorkers(qMin<qsizetype>(m_targetWorkers, m_published.load()));
    }

    bool hasWorkers() const { return m_workers.started() > 0; }

    bool isDone(qsizetype sequence) const { return done(sequence).load(std::memory_order_acquire); }

    // Sleeps until the item is done. Both sides store, then load, all in one total order
    // (sequentially consistent): either the worker sees the wait or the wait sees done. With a
    // weaker store of done, a processor may still hold it unseen when the worker reads
    // m_awaited, and the wait sleeps for ever.
    // With a timeout it returns at the latest then, done or not.
    void waitUntilDone(qsizetype sequence, std::optional<std::chrono::milliseconds> timeout = std::nullopt)
    {
        if (m_options.wait) {
            m_awaited.store(sequence);
            m_options.wait->waitUntil([&] { return done(sequence).load(); });
            m_awaited.store(-1);
            return;
        }
        std::unique_lock lock(m_mutex);
        m_awaited.store(sequence);
        if (timeout)
            m_resultReady.wait_for(lock, *timeout, [&] { return done(sequence).load(); });
        else
            m_resultReady.wait(lock, [&] { return done(sequence).load(); });
        m_awaited.store(-1);
    }

    // Without workers the calling thread does the next published item itself. False when every
    // published item is claimed already.
    bool workOne()
    {
        qsizetype sequence = 0;
        if (!claim(sequence))
            return false;
        doWork(sequence);
        return true;
    }

    // The slot of a handed-on item goes back to the calling thread, to be filled anew.
    void reset(qsizetype sequence)
    {
        done(sequence).store(false, std::memory_order_relaxed); // published again only after this
    }

private:
    std::atomic<bool> &done(qsizetype sequence) { return m_done[size_t(slot(sequence))]; }
    const std::atomic<bool> &done(qsizetype sequence) const { return m_done[size_t(slot(sequence))]; }

    // A worker that does not fit (its stack would take the memory that the work needs) or that
    // the system refuses is done without.
    void startWorkers(qsizetype wanted)
    {
        while (m_workers.started() < wanted && !m_refused) {
            if (!m_workers.start([this] { work(); }))
                refuse();
        }
    }

    // No more threads: the ones there are do the work.
    void refuse()
    {
        m_refused = true;
        if (m_options.threadsRefused)
            m_options.threadsRefused(m_workers.started(), m_maxWorkers);
    }

    bool claim(qsizetype &sequence)
    {
        qsizetype claimed = m_claimed.load();
        while (claimed < m_published.load() && !m_stopping.load()) {
            if (m_claimed.compare_exchange_weak(claimed, claimed + 1)) {
                sequence = claimed;
                return true;
            }
        }
        return false;
    }

    void doWork(qsizetype sequence)
    {
        const auto start = std::chrono::steady_clock::now();
        m_steps.workSlot(slot(sequence));
        const auto took = std::chrono::steady_clock::now() - start;
        m_checkNanoseconds.fetch_add(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count(),
                                     std::memory_order_relaxed);
        m_checksTimed.fetch_add(1, std::memory_order_relaxed);
        done(sequence).store(true); // sequentially consistent: see waitUntilDone
    }

    // Both sides store, then load: a worker counts itself idle under the mutex and then looks
    // for work, so either it sees the new items or this sees it idle.
    void wakeOneIfIdle()
    {
        if (m_idleWorkers.load() > 0) {
            const std::lock_guard lock(m_mutex);
            m_workReady.notify_one();
        }
    }

    void work()
    {
        for (;;) {
            qsizetype sequence = 0;
            if (!claim(sequence)) {
                std::unique_lock lock(m_mutex);
                ++m_idleWorkers;
                m_workReady.wait(lock, [&] { return m_closing || m_claimed.load() < m_published.load(); });
                --m_idleWorkers;
                if (m_closing)
                    return; // the run has handed on everything, or was stopped
                continue;
            }
            if (m_claimed.load() < m_published.load())
                wakeOneIfIdle(); // more to do than this worker takes
            doWork(sequence);
            // Both sides store, then load: either this sees the wait or the wait sees done.
            if (m_awaited.load() == sequence) {
                if (m_options.wait) {
                    m_options.wait->wake();
                } else {
                    const std::lock_guard lock(m_mutex);
                    m_resultReady.notify_one();
                }
            }
        }
    }

    std::vector<std::atomic<bool>> m_done;
    ThreadGroup m_workers; // touched by the calling thread only
    const int m_maxWorkers;
    int m_targetWorkers; // calling thread only: the workers wanted for now
    Steps &m_steps;
    const Options &m_options;
    bool m_refused = false; // calling thread only

    std::atomic<qsizetype> m_published = 0;
    std::atomic<qsizetype> m_claimed = 0;
    std::atomic<qsizetype> m_awaited = -1;
    std::atomic<int> m_idleWorkers = 0;
    std::atomic<bool> m_stopping = false;
    std::atomic<qint64> m_checkNanoseconds = 0; // the time the work took, all items together
    std::atomic<qint64> m_checksTimed = 0;
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_resultReady;
    bool m_closing = false; // guarded by m_mutex
};

namespace {

// The calling thread fills the ring in batches and, when it has to wait, waits for a batch.
constexpr qsizetype fillBatch = 64;
constexpr qsizetype waitBatch = 32;
// A wait for a batch gives up after this and hands on what is done before it: a result that
// does not come (a server that stopped answering) holds back only the results after it.
constexpr std::chrono::milliseconds batchWaitLimit{50};

} // namespace

OrderedResults::Outcome OrderedResults::runOneByOne(const Options &options, Steps &steps)
{
    while (steps.fillSlot(0)) {
        if (options.beforeWait)
            options.beforeWait();
        steps.workSlot(0);
        if (!steps.deliverSlot(0))
            return Outcome::Stopped;
    }
    return Outcome::Completed;
}

qsizetype OrderedResults::slotsFor(int jobs)
{
    return jobs <= 1 ? 1 : qsizetype(jobs) * 64;
}

qsizetype OrderedResults::ringSize(const Options &options)
{
    const qsizetype most = options.ringSlots > 0 ? options.ringSlots : slotsFor(options.jobs);
    return options.mostItems < 0 ? most : qBound(qsizetype(1), options.mostItems, most);
}

int OrderedResults::ioJobs()
{
    // Measured over a server that answers every request after 1 ms: 128 in flight check 2,000
    // drawings as fast as 192 or 256 do and about 1.5 times as fast as 64; servers answer
    // that many requests of one client side by side. A warm local disk checks as fast with
    // 128 as with one thread per processor.
    return 128;
}

OrderedResults::Outcome OrderedResults::runSteps(const Options &options, Steps &steps)
{
    const int jobs = qMax(1, options.jobs);
    if (jobs == 1)
        return runOneByOne(options, steps);

    Ring ring(ringSize(options), jobs, steps, options);
    const qsizetype batch = qMin(fillBatch, ring.size());
    qsizetype filled = 0;
    qsizetype delivered = 0;
    bool sourceDone = false;
    for (;;) {
        const qsizetype room = delivered + ring.size() - filled;
        if (!sourceDone && (room >= batch || filled == delivered)) {
            const qsizetype end = filled + qMin(room, batch);
            const qsizetype before = filled;
            while (filled < end && steps.fillSlot(ring.slot(filled)))
                ++filled;
            sourceDone = filled < end;
            if (filled > before)
                ring.publish(filled);
        }
        // Whatever is ready goes out at once, also while the ring is still filling.
        while (delivered < filled && ring.isDone(delivered)) {
            if (!steps.deliverSlot(ring.slot(delivered)))
                return Outcome::Stopped; // the ring's end waits for the work in progress
            ring.reset(delivered);
            ++delivered;
        }
        if (delivered == filled) {
            if (sourceDone)
                return Outcome::Completed;
            continue;
        }
        if (!sourceDone && delivered + ring.size() - filled >= batch)
            continue; // fill on first
        if (!ring.hasWorkers()) {
            // No thread could be started: the calling thread works through what it filled.
            if (options.beforeWait)
                options.beforeWait();
            ring.workOne();
            continue;
        }
        ring.growIfWaitingOnChecks();
        if (options.beforeWait)
            options.beforeWait();
        // Waking for a batch of results, not for each; they are almost always done in order.
        ring.waitUntilDone(qMin(delivered + waitBatch, filled) - 1, batchWaitLimit);
        if (!ring.isDone(delivered))
            ring.waitUntilDone(delivered);
    }
}

} // namespace blattwart
