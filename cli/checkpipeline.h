// SPDX-License-Identifier: MIT
#pragma once

#include "drawingsource.h"

#include <engine/drawingcheck.h>
#include <engine/orderedresults.h>

#include <QByteArray>

namespace blattwart::cli {

// The check of one item of the source: a drawing is checked with its base name from the full
// path, at any depth (the window's folder sweep checks the entries of one folder with
// CheckDrawing); a link that leads to no file is a skipped result without being opened.
CheckResult checkItem(const WorkItem &item);

// One item on its way through the checks. The result and record stay until the next item in
// the slot overwrites them: memory that a worker allocated is mostly freed by a worker, and the
// record keeps its capacity.
struct CheckSlot {
    WorkItem item;
    CheckResult result;
    QByteArray record;
    bool checked = false; // false: the run stopped before its check started
};

// Runs checkItem over the items of the source on the engine's ordered results (the same that
// the window's folder sweep runs on) and hands the results on strictly in the source's order.
//
// prepare(item, result, QByteArray &record): on the thread that checked the drawing, right
// after the check: turns the result into its output record, so that the formatting runs in
// parallel too; not called for an Error item.
// deliver(item, result, const QByteArray &record) -> bool: on the calling thread, in order,
// with the record that prepare made; result and record are empty for an Error item. False
// stops the run: nothing more is checked.
// stopRequested() -> bool: any thread: whether the run is to stop. Once it says so, no item is
// taken from the source and no check starts; the items checked before are handed on in order,
// up to the first that was not checked.
template <typename Prepare, typename Deliver, typename StopRequested>
OrderedResults::Outcome checkInOrder(DrawingSource &source, const OrderedResults::Options &options,
                                     Prepare &&prepare, Deliver &&deliver, StopRequested &&stopRequested)
{
    // A stop that came while the source was listing a folder or reading the list of PATHs
    // leaves what it gave out: nothing after the stop is checked.
    const auto fill = [&](CheckSlot &s) { return !stopRequested() && source.next(s.item) && !stopRequested(); };
    const auto work = [&](CheckSlot &s) {
        s.checked = s.item.kind != WorkItem::Kind::Drawing || !stopRequested();
        if (!s.checked)
            return;
        s.result = checkItem(s.item);
        s.record.truncate(0);
        if (s.item.kind != WorkItem::Kind::Error)
            prepare(s.item, s.result, s.record);
    };
    const auto handOn = [&](const CheckSlot &s) { return s.checked && deliver(s.item, s.result, s.record); };
    return OrderedResults::run<CheckSlot>(options, fill, work, handOn);
}

} // namespace blattwart::cli
