// SPDX-License-Identifier: MIT
#include "orderedresults.h"

#include "pendingreads.h"
#include "threadstart.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace blattwart {

namespace {

// An item whose work takes this long on average waits on something else than the processor.
constexpr qint64 slowCheckNanoseconds = 200'000;
// Where checks take less than quickCheckNanoseconds on average, a worker claims up to
// mostClaimed items at once, and no more than 1/claimShare of what waits for each worker.
constexpr qint64 quickCheckNanoseconds = 100'000;
constexpr qsizetype mostClaimed = 8;
constexpr qsizetype claimShare = 4;

} // namespace

// The ring. Sequence numbers [delivered, published) belong to the workers until they are
// finished, [published, delivered + size) to the calling thread, which fills them. One mutex
// guards all of it: a worker takes it once an item, to say that its item is finished and to
// claim the next; the calling thread once a batch. Each side wakes the other only where it
// waits, and the calling thread waits for a batch, so that an item costs no thread switch.
class OrderedResults::Ring final
{
public:
    Ring(qsizetype size, int maxWorkers, Steps &steps, const Options &options)
        : m_finished(size_t(size), -1)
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
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true; // a stopped run leaves the items not yet claimed undone
        }
        m_workReady.notify_all();
        m_workers.joinAll(); // each ends the item it holds, then sees m_closing
    }

    qsizetype size() const { return qsizetype(m_finished.size()); }
    qsizetype slot(qsizetype sequence) const { return sequence % size(); }

    // Hands the items before filled to the workers, starting one worker per item up to the
    // limit and waking one that sleeps; each worker that takes an item and sees more waiting
    // wakes the next. So no more workers wake than there is work for: on a local disk a few
    // keep up with the items, on a file server all of them are soon busy.
    void publish(qsizetype filled)
    {
        bool idle = false;
        {
            const std::lock_guard lock(m_mutex);
            m_published = filled;
            idle = m_idleWorkers > 0;
        }
        startWorkers(qMin<qsizetype>(m_targetWorkers, filled));
        if (idle)
            m_workReady.notify_one();
    }

    // Called before the calling thread waits for a result. Checks that wait on a file server
    // take a millisecond or more each, checks of a warm local disk a few microseconds: only
    // when every worker is busy, more items wait and a check takes long does the pool grow
    // towards the limit, doubling. On a local disk the workers it has keep up, and more of them
    // would only take processor time from the thread that hands the results on.
    void growIfWaitingOnChecks()
    {
        if (m_targetWorkers >= m_maxWorkers || m_refused)
            return;
        qsizetype published = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (m_idleWorkers > 0 || m_claimed >= m_published || m_checksTimed == 0
                || m_checkNanoseconds / m_checksTimed < slowCheckNanoseconds)
                return;
            published = m_published;
        }
        m_targetWorkers = qMin(m_maxWorkers, m_targetWorkers * 2);
        startWorkers(qMin<qsizetype>(m_targetWorkers, published));
    }

    bool hasWorkers() const { return m_workers.started() > 0; }

    // The first item from sequence on (up to end) that is not finished.
    qsizetype finishedUpTo(qsizetype sequence, qsizetype end)
    {
        const std::lock_guard lock(m_mutex);
        while (sequence < end && finished(sequence))
            ++sequence;
        return sequence;
    }

    // Sleeps until the item is finished; with a timeout, at the latest until then.
    void waitUntilFinished(qsizetype sequence, std::optional<std::chrono::milliseconds> timeout = std::nullopt)
    {
        std::unique_lock lock(m_mutex);
        m_awaited = sequence;
        if (m_options.wait) {
            lock.unlock();
            m_options.wait->waitUntil([&] { return finishedUpTo(sequence, sequence + 1) > sequence; });
            lock.lock();
        } else if (timeout) {
            m_resultReady.wait_for(lock, *timeout, [&] { return finished(sequence); });
        } else {
            m_resultReady.wait(lock, [&] { return finished(sequence); });
        }
        m_awaited = -1;
    }

    // Without workers the calling thread does the next published item itself. False when every
    // published item is claimed already.
    bool workOne()
    {
        std::unique_lock lock(m_mutex);
        if (m_claimed == m_published)
            return false;
        workClaimed(lock);
        return true;
    }

private:
    bool finished(qsizetype sequence) const { return m_finished[size_t(slot(sequence))] == sequence; }

    // A worker that does not fit (its stack would take the memory that the work needs) or that
    // the system refuses is done without.
    void startWorkers(qsizetype wanted)
    {
        while (m_workers.started() < wanted && !m_refused) {
            const bool started = m_workers.start([this] {
                const ReadingThread reading; // a check may be held in a read
                work();
            });
            if (!started)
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

    // Claims the next published items and works on them, without the lock while the work runs.
    // Where the checks are quick (a warm local disk) and many items wait for each worker, a
    // worker claims a few at once, so that the lock is taken once for them, not for every item;
    // otherwise (a file server, the first checks of a run, its end) it claims one, and a slow
    // check holds up no other. Returns whether the calling thread waits for one of them.
    bool workClaimed(std::unique_lock<std::mutex> &lock)
    {
        const qsizetype first = m_claimed;
        const bool quick = m_checksTimed > 0 && m_checkNanoseconds / m_checksTimed < quickCheckNanoseconds;
        const qsizetype waitingEach = (m_published - first) / (claimShare * qMax(1, m_running));
        const qsizetype end = first + (quick ? qBound(qsizetype(1), waitingEach, mostClaimed) : 1);
        m_claimed = end;
        if (m_claimed < m_published && m_idleWorkers > 0)
            m_workReady.notify_one(); // more to do than this worker takes
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        for (qsizetype sequence = first; sequence < end; ++sequence)
            m_steps.workSlot(slot(sequence));
        const auto took = std::chrono::steady_clock::now() - start;
        lock.lock();
        for (qsizetype sequence = first; sequence < end; ++sequence)
            m_finished[size_t(slot(sequence))] = sequence;
        m_checkNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
        m_checksTimed += end - first;
        return m_awaited >= first && m_awaited < end;
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        ++m_running;
        for (;;) {
            if (!m_closing && m_claimed == m_published) {
                ++m_idleWorkers;
                m_workReady.wait(lock, [&] { return m_closing || m_claimed < m_published; });
                --m_idleWorkers;
            }
            if (m_closing)
                return; // the run has handed on everything, or was stopped
            if (!workClaimed(lock))
                continue;
            if (m_options.wait) {
                lock.unlock();
                m_options.wait->wake();
                lock.lock();
            } else {
                m_resultReady.notify_one();
            }
        }
    }

    std::vector<qsizetype> m_finished; // the sequence number of the item last finished in each slot
    ThreadGroup m_workers; // touched by the calling thread only
    const int m_maxWorkers;
    int m_targetWorkers; // calling thread only: the workers wanted for now
    Steps &m_steps;
    const Options &m_options;
    bool m_refused = false; // calling thread only

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_workReady;
    std::condition_variable m_resultReady;
    qsizetype m_published = 0;
    qsizetype m_claimed = 0;
    qsizetype m_awaited = -1;
    int m_idleWorkers = 0;
    int m_running = 0; // the workers started so far
    qint64 m_checkNanoseconds = 0; // the time the work took, all items together
    qint64 m_checksTimed = 0;
    bool m_closing = false;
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
    const ReadingThread reading; // the calling thread checks itself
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
        for (const qsizetype finished = ring.finishedUpTo(delivered, filled); delivered < finished; ++delivered) {
            if (!steps.deliverSlot(ring.slot(delivered)))
                return Outcome::Stopped; // the ring's end waits for the work in progress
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
        ring.waitUntilFinished(qMin(delivered + waitBatch, filled) - 1, batchWaitLimit);
        if (ring.finishedUpTo(delivered, delivered + 1) == delivered)
            ring.waitUntilFinished(delivered);
    }
}

} // namespace blattwart
