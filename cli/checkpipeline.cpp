#include "checkpipeline.h"

#include <vector>

namespace blattwart::cli {

CheckResult checkItem(const WorkItem &item)
{
    if (item.kind != WorkItem::Kind::Drawing)
        return {};
    return CheckDrawing(item.path, item.path);
}

CheckPipeline::CheckPipeline(int jobs, qsizetype window)
    : m_ordered(jobs, window)
{
}

OrderedResults::Outcome CheckPipeline::run(DrawingSource &source, const Prepare &prepare,
                                           const Deliver &deliver, const BeforeWait &beforeWait,
                                           const ThreadsRefused &threadsRefused)
{
    // One slot per item in flight. The result and record stay until the next check in the
    // slot overwrites them: memory that a worker allocated is mostly freed by a worker, and
    // the record keeps its capacity.
    struct Slot {
        WorkItem item;
        CheckResult result;
        QByteArray record;
    };
    std::vector<Slot> ring(size_t(m_ordered.slotCount()));

    OrderedResults::Hooks hooks;
    hooks.fill = [&](qsizetype slot) { return source.next(ring[size_t(slot)].item); };
    hooks.work = [&ring, &prepare](qsizetype slot) {
        Slot &s = ring[size_t(slot)];
        s.result = checkItem(s.item);
        s.record.truncate(0);
        if (s.item.kind == WorkItem::Kind::Drawing && prepare)
            prepare(s.item, s.result, s.record);
    };
    hooks.deliver = [&](qsizetype slot) {
        const Slot &s = ring[size_t(slot)];
        return deliver(s.item, s.result, s.record);
    };
    hooks.beforeWait = beforeWait;
    hooks.threadsRefused = threadsRefused;
    return m_ordered.run(hooks);
}

} // namespace blattwart::cli
