// SPDX-License-Identifier: MIT
#pragma once

#include "drawingsource.h"

#include <engine/drawingcheck.h>
#include <engine/orderedresults.h>

#include <QByteArray>

#include <functional>

namespace blattwart::cli {

// Runs the drawing check over the items of a source on a number of threads and hands the
// results on strictly in the source's order, through the engine's ordered results (the same
// that the window's folder sweep runs on). At most a bounded ring of items is between the
// source and the hand-over, so memory does not grow with the number of results.
class CheckPipeline final
{
public:
    // Called on the thread that checked the drawing, right after the check: turns the result
    // into its output record, so that the formatting runs in parallel too.
    using Prepare = std::function<void(const WorkItem &item, const CheckResult &result, QByteArray &record)>;
    // Called on the calling thread, in order, with the record that Prepare made; result and
    // record are empty for an Error item. False stops the run: nothing more is checked.
    using Deliver = std::function<bool(const WorkItem &item, const CheckResult &result, const QByteArray &record)>;
    // Called on the calling thread before it waits for a check to end (with one job: before
    // each check).
    using BeforeWait = std::function<void()>;
    // Called on the calling thread, at most once a run: the system refused to start all the
    // threads; the run goes on with started (0: the calling thread alone).
    using ThreadsRefused = std::function<void(int started, int wanted)>;
    // Any thread: whether the run is to stop. Once it says so, no item is taken from the source
    // and no check starts; the items checked before are handed on in order, up to the first
    // that was not checked.
    using StopRequested = std::function<bool()>;

    // window: the most items in flight; 0 for windowSize(jobs).
    explicit CheckPipeline(int jobs, qsizetype window = 0);
    Q_DISABLE_COPY_MOVE(CheckPipeline)

    OrderedResults::Outcome run(DrawingSource &source, const Prepare &prepare, const Deliver &deliver,
                                const BeforeWait &beforeWait = {},
                                const ThreadsRefused &threadsRefused = {},
                                const StopRequested &stopRequested = {});

    // Items between the source and the hand-over, at most.
    static qsizetype windowSize(int jobs) { return OrderedResults::defaultSlotCount(jobs); }

private:
    OrderedResults m_ordered;
};

// The check of one step of the run: a drawing is checked with its base name from the full path,
// as the window's folder sweep checks it (with CheckDrawing); a link that leads to no file is a
// skipped result without being opened.
CheckResult checkItem(const WorkItem &item);

} // namespace blattwart::cli
