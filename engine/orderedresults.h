// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>

namespace blattwart {

// Runs a piece of work for each item of a sequence on a small pool of threads, and hands the
// results on strictly in the sequence's order, on the calling thread, which returns from run()
// only when every item is handed on (or the run was stopped). The items live in a ring of
// slots that the caller owns, one per slot number: the caller fills a slot, a worker does its
// work, the caller takes the result, and the slot is filled anew. At most slotCount() items are
// between the filling and the hand-over, so memory does not grow with the length of the run.
//
// A drawing check waits on the file system far more than it computes; with many checks in
// flight the round trips of a file server overlap.
//
//   std::vector<Item> items(run.slotCount());
//   run.run({.fill = [&](qsizetype slot) { return source.next(items[slot]); },
//            .work = [&](qsizetype slot) { items[slot].result = check(items[slot]); },
//            .deliver = [&](qsizetype slot) { show(items[slot]); return true; }});
//
// With one job there are no threads at all: fill, work and deliver one item after the other.
// A worker thread that the system refuses to start is done without: the run goes on with the
// threads that did start, or in the calling thread alone.
class OrderedResults final
{
public:
    struct Hooks {
        // Calling thread: puts the next item into the slot; false when there is none left.
        std::function<bool(qsizetype slot)> fill;
        // Any thread: does the work of the item in the slot. Touches that slot only.
        std::function<void(qsizetype slot)> work;
        // Calling thread, in the order of the sequence: takes the slot's result. False stops
        // the run: nothing more is filled or handed on, and run() returns once the work in
        // progress has ended.
        std::function<bool(qsizetype slot)> deliver;
        // Calling thread, before it goes to sleep waiting for a result (with one job: before
        // each item's work). May be empty.
        std::function<void()> beforeWait;
        // Calling thread, at most once a run: the system refused to start a worker thread;
        // started threads do the work (0: the calling thread does it). May be empty.
        std::function<void(int started, int wanted)> threadsRefused;
    };

    enum class Outcome { Completed, Stopped };

    // jobs: the most items worked on at a time (at least 1). ringSize: the number of slots; 0 for
    // defaultSlotCount(jobs).
    explicit OrderedResults(int jobs, qsizetype ringSize = 0);
    Q_DISABLE_COPY_MOVE(OrderedResults)

    int jobs() const { return m_jobs; }
    qsizetype slotCount() const { return m_slots; }

    Outcome run(const Hooks &hooks);

    // Large enough to keep the workers busy while the caller lists the next folder.
    static qsizetype defaultSlotCount(int jobs);

    // Checks in flight that hide the round trips of a file server: a check spends nearly all
    // its time waiting for the server, so the threads mostly sleep, and more of them than
    // processors cost next to nothing on a local disk.
    static int ioJobs();

private:
    int m_jobs;
    qsizetype m_slots;
};

} // namespace blattwart
