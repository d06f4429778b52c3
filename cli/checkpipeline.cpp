#include "checkpipeline.h"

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

// The window: a ring of slots. Slots [emitted, published) belong to the workers until done,
// slots [published, emitted + size) to the calling thread, which fills them.
class Window final
{
public:
    Window(qsizetype size, int maxWorkers)
        : m_slots(size_t(size))
        , m_maxWorkers(maxWorkers)
    {
    }
    Q_DISABLE_COPY_MOVE(Window)

    ~Window()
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

    WorkItem &itemToFill(qsizetype sequence) { return slot(sequence).item; }

    // Hands the items up to filled to the workers, waking or starting as many as they need.
    void publish(qsizetype filled)
    {
        qsizetype wake = 0;
        qsizetype start = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_published = filled;
            const qsizetype unclaimed = m_published - m_claimed;
            wake = qMin(m_idleWorkers, unclaimed);
            start = qBound<qsizetype>(0, unclaimed - wake - m_starting,
                                      m_maxWorkers - qsizetype(m_workers.size()));
            m_starting += start;
        }
        for (qsizetype i = 0; i < wake; ++i)
            m_workReady.notify_one();
        for (qsizetype i = 0; i < start; ++i)
            m_workers.emplace_back([this] { work(); });
    }

    bool isDone(qsizetype sequence)
    {
        const std::lock_guard lock(m_mutex);
        return slot(sequence).done;
    }

    void waitUntilDone(qsizetype sequence)
    {
        std::unique_lock lock(m_mutex);
        m_awaited = sequence;
        m_resultReady.wait(lock, [&] { return slot(sequence).done; });
        m_awaited = -1;
    }

    // The finished slot, owned by the calling thread again until reset.
    const WorkItem &item(qsizetype sequence) { return slot(sequence).item; }
    const CheckResult &result(qsizetype sequence) { return slot(sequence).result; }

    void reset(qsizetype sequence)
    {
        Slot &s = slot(sequence);
        s.result = {};
        s.done = false; // no worker looks at it before it is published again
    }

private:
    struct Slot {
        WorkItem item;
        CheckResult result;
        bool done = false;
    };

    Slot &slot(qsizetype sequence) { return m_slots[size_t(sequence % size())]; }

    void work()
    {
        std::unique_lock lock(m_mutex);
        --m_starting;
        for (;;) {
            while (m_claimed == m_published && !m_closing) {
                ++m_idleWorkers;
                m_workReady.wait(lock);
                --m_idleWorkers;
            }
            if (m_claimed == m_published)
                return;
            const qsizetype sequence = m_claimed++;
            Slot &s = slot(sequence);
            lock.unlock();
            CheckResult result = checkItem(s.item);
            lock.lock();
            s.result = std::move(result);
            s.done = true;
            if (m_awaited == sequence)
                m_resultReady.notify_one();
        }
    }

    std::vector<Slot> m_slots;
    std::vector<std::thread> m_workers; // touched by the calling thread only
    const int m_maxWorkers;

    std::mutex m_mutex;
    std::condition_variable m_workReady;
    std::condition_variable m_resultReady;
    qsizetype m_published = 0;
    qsizetype m_claimed = 0;
    qsizetype m_awaited = -1;
    qsizetype m_idleWorkers = 0;
    qsizetype m_starting = 0; // started, not yet waiting: they will find the work themselves
    bool m_closing = false;
};

// Items handed to the workers at once while the window fills, so that they start early.
constexpr qsizetype publishBatch = 64;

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

void CheckPipeline::run(DrawingSource &source, const Deliver &deliver, const BeforeWait &beforeWait)
{
    if (m_jobs == 1) {
        // No threads: one check after the other, as the window's sweep does.
        WorkItem item;
        while (source.next(item))
            deliver(item, checkItem(item));
        return;
    }

    Window window(m_window, m_jobs);
    qsizetype filled = 0;
    qsizetype delivered = 0;
    bool sourceDone = false;
    for (;;) {
        const qsizetype batchEnd = qMin(filled + publishBatch, delivered + window.size());
        const qsizetype before = filled;
        while (!sourceDone && filled < batchEnd) {
            if (source.next(window.itemToFill(filled)))
                ++filled;
            else
                sourceDone = true;
        }
        if (filled > before)
            window.publish(filled);
        if (delivered == filled) {
            if (sourceDone)
                return;
            continue;
        }
        const bool windowFull = filled - delivered == window.size();
        if (!window.isDone(delivered)) {
            if (!sourceDone && !windowFull)
                continue; // fill on while the next result is not there yet
            if (beforeWait)
                beforeWait();
            window.waitUntilDone(delivered);
        }
        deliver(window.item(delivered), window.result(delivered));
        window.reset(delivered);
        ++delivered;
    }
}

} // namespace blattwart::cli
