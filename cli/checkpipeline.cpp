// SPDX-License-Identifier: MIT
#include "checkpipeline.h"

#include <vector>

namespace blattwart::cli {

CheckResult checkItem(const WorkItem &item)
{
    switch (item.kind) {
    case WorkItem::Kind::Drawing:
        return checkDrawingAtAnyDepth(item.path);
    case WorkItem::Kind::LeadsNowhere: {
        CheckResult skipped; // never opened: there is no file to read
        skipped.Reason = item.reason;
        return skipped;
    }
    case WorkItem::Kind::Error:
        break;
    }
    return {};
}

CheckPipeline::CheckPipeline(int jobs, qsizetype window)
    : m_ordered(jobs, window)
{
}

OrderedResults::Outcome CheckPipeline::run(DrawingSource &source, const Prepare &prepare,
                                           const Deliver &deliver, const BeforeWait &beforeWait,
                                           const ThreadsRefused &threadsRefused,
                                           const StopRequested &stopRequested)
{
    auto stopped = [&stopRequested] { return stopRequested && stopRequested(); };
    // One slot per item in flight. The result and record stay until the next check in the
    // slot overwrites them: memory that a worker allocated is mostly freed by a worker, and
    // the record keeps its capacity.
    struct Slot {
        WorkItem item;
        CheckResult result;
        QByteArray record;
        bool checked = false; // false: the run stopped before its check started
    };
    std::vector<Slot> ring(size_t(m_ordered.slotCount()));

    OrderedResults::Hooks hooks;
    // A stop that came while the source was listing a folder or reading the list of PATHs
    // leaves what it gave out: nothing after the stop is checked.
    hooks.fill = [&](qsizetype slot) { return !stopped() && source.next(ring[size_t(slot)].item) && !stopped(); };
    hooks.work = [&ring, &prepare, &stopped](qsizetype slot) {
        Slot &s = ring[size_t(slot)];
        s.checked = s.item.kind != WorkItem::Kind::Drawing || !stopped();
        if (!s.checked)
            return;
        s.result = checkItem(s.item);
        s.record.truncate(0);
        if (s.item.kind != WorkItem::Kind::Error && prepare)
            prepare(s.item, s.result, s.record);
    };
    hooks.deliver = [&](qsizetype slot) {
        const Slot &s = ring[size_t(slot)];
        return s.checked && deliver(s.item, s.result, s.record);
    };
    hooks.beforeWait = beforeWait;
    hooks.threadsRefused = threadsRefused;
    return m_ordered.run(hooks);
}

} // namespace blattwart::cli
