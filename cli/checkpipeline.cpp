#include "checkpipeline.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace blattwart::cli {

CheckResult checkItem(const WorkItem &item)
{
    if (item.kind != WorkItem::Kind::Drawing)
        return {};
    return CheckDrawing(item.path, item.path);
}

namespace {

// The items in flight: a ring of result slots. Slots [delivered, published) belong to the workers until they
// are done, slots [published, delivered + size) to the calling thread, which fills them.
// Claims and done flags are atomic; the mutex only guards going to sleep and waking up, and
// both sides wake the other in batches, so that a drawing costs no thread switch.
class ResultRing final
{
public:
    ResultRing(qsizetype size, int maxWorkers, const CheckPipeline::Prepare &prepare)
        : m_slots(size_t(size))
        , m_maxWorkers(maxWorkers)
        , m_prepare(prepare)
    {
    }
    Q_DISABLE_COPY_MOVE(ResultRing)

    ~ResultRing()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_workReady.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }

    qsizetype size() const { return qsizetype(m_slots.size()); }

    // No worker takes another item; those at work finish theirs.
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopping.store(true);
    }

    WorkItem &itemToFill(qsizetype sequence) { return slot(sequence).item; }

    // Hands the items before filled to the workers, starting one worker per item up to the
    // limit and waking those that sleep.
    void publish(qsizetype filled)
    {
        m_published.store(filled);
        while (qsizetype(m_workers.size()) < qMin<qsizetype>(m_maxWorkers, filled))
            m_workers.emplace_back([this] { work(); });
        if (m_idleWorkers.load() > 0) {
            const std::lock_guard lock(m_mutex);
            m_workReady.notify_all();
        }
    }

    bool isDone(qsizetype sequence) { return slot(sequence).done.load(std::memory_order_acquire); }

    // Sleeps until the item is done.
    void waitUntilDone(qsizetype sequence)
    {
        std::unique_lock lock(m_mutex);
        m_awaited.store(sequence);
        m_resultReady.wait(lock, [&] { return slot(sequence).done.load(); });
        m_awaited.store(-1);
    }

    // A done slot, owned by the calling thread again until it is filled anew.
    const WorkItem &item(qsizetype sequence) { return slot(sequence).item; }
    const CheckResult &result(qsizetype sequence) { return slot(sequence).result; }
    const QByteArray &record(qsizetype sequence) { return slot(sequence).record; }

    // The result and record stay until the next worker overwrites them: memory that a worker
    // allocated is freed by a worker, and the ring bounds what is held.
    void reset(qsizetype sequence)
    {
        slot(sequence).done.store(false, std::memory_order_relaxed); // published again only after this
    }

private:
    struct Slot {
        WorkItem item;
        CheckResult result;
        QByteArray record;
        std::atomic<bool> done = false;
    };

    Slot &slot(qsizetype sequence) { return m_slots[size_t(sequence % size())]; }

    bool claim(qsizetype &sequence)
    {
        if (m_stopping.load())
            return false;
        qsizetype claimed = m_claimed.load();
        while (claimed < m_published.load()) {
            if (m_claimed.compare_exchange_weak(claimed, claimed + 1)) {
                sequence = claimed;
                return true;
            }
        }
        return false;
    }

    void work()
    {
        for (;;) {
            qsizetype sequence = 0;
            if (!claim(sequence)) {
                std::unique_lock lock(m_mutex);
                ++m_idleWorkers;
                m_workReady.wait(lock, [&] {
                    return m_closing || (!m_stopping.load() && m_claimed.load() < m_published.load());
                });
                --m_idleWorkers;
                if (m_closing)
                    return; // the run has delivered everything
                continue;
            }
            Slot &s = slot(sequence);
            s.result = checkItem(s.item);
            s.record.truncate(0); // keeps its capacity
            if (s.item.kind == WorkItem::Kind::Drawing && m_prepare)
                m_prepare(s.item, s.result, s.record);
            s.done.store(true);
            // Both sides store, then load: either this sees the wait or the wait sees done.
            if (m_awaited.load() == sequence) {
                const std::lock_guard lock(m_mutex);
                m_resultReady.notify_one();
            }
        }
    }

    std::vector<Slot> m_slots;
    std::vector<std::thread> m_workers; // touched by the calling thread only
    const int m_maxWorkers;
    const CheckPipeline::Prepare &m_prepare;

    std::atomic<qsizetype> m_published = 0;
    std::atomic<qsizetype> m_claimed = 0;
    std::atomic<qsizetype> m_awaited = -1;
    std::atomic<int> m_idleWorkers = 0;
    std::atomic<bool> m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_resultReady;
    bool m_closing = false; // guarded by m_mutex
};

// The calling thread fills the ring in batches and, when it has to wait, waits for a batch.
constexpr qsizetype fillBatch = 64;
constexpr qsizetype waitBatch = 32;

} // namespace

CheckPipeline::CheckPipeline(int jobs, qsizetype window)
    : m_jobs(qMax(1, jobs))
    , m_window(window > 0 ? window : windowSize(m_jobs))
{
}

qsizetype CheckPipeline::windowSize(int jobs)
{
    // Large enough to keep the workers busy while the next folder is listed.
    return qMax<qsizetype>(4096, qsizetype(jobs) * 64);
}

void CheckPipeline::run(DrawingSource &source, const Prepare &prepare, const Deliver &deliver,
                        const BeforeWait &beforeWait, const StopRequested &stopRequested)
{
    if (m_jobs == 1) {
        // No threads: one check after the other, as the window's sweep does.
        WorkItem item;
        QByteArray record;
        while (source.next(item)) {
            if (beforeWait)
                beforeWait();
            const CheckResult result = checkItem(item);
            record.truncate(0);
            if (item.kind == WorkItem::Kind::Drawing && prepare)
                prepare(item, result, record);
            deliver(item, result, record);
            if (stopRequested && stopRequested())
                return;
        }
        return;
    }

    ResultRing ring(m_window, m_jobs, prepare);
    const qsizetype batch = qMin(fillBatch, ring.size());
    qsizetype filled = 0;
    qsizetype delivered = 0;
    bool sourceDone = false;
    for (;;) {
        if (!sourceDone && (delivered + ring.size() - filled >= batch || filled == delivered)) {
            const qsizetype end = filled + qMin(delivered + ring.size() - filled, batch);
            const qsizetype before = filled;
            while (filled < end && source.next(ring.itemToFill(filled)))
                ++filled;
            sourceDone = filled < end;
            if (filled > before)
                ring.publish(filled);
        }
        // Whatever is ready goes out at once, also while the ring is still filling.
        while (delivered < filled && ring.isDone(delivered)) {
            deliver(ring.item(delivered), ring.result(delivered), ring.record(delivered));
            ring.reset(delivered);
            ++delivered;
            if (stopRequested && stopRequested()) {
                ring.stop();
                return; // the ring's end waits for the checks in progress
            }
        }
        if (delivered == filled) {
            if (sourceDone)
                return;
            continue;
        }
        if (!sourceDone && delivered + ring.size() - filled >= batch)
            continue; // fill on first
        if (beforeWait)
            beforeWait();
        // Waking for a batch of results, not for each; they are almost always done in order.
        ring.waitUntilDone(qMin(delivered + waitBatch, filled) - 1);
        if (!ring.isDone(delivered))
            ring.waitUntilDone(delivered);
    }
}

} // namespace blattwart::cli
