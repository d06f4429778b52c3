// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>
#include <vector>

namespace blattwart {

// How the calling thread of a run waits for a result that a worker has not finished: by
// default it sleeps; a window keeps answering its window system meanwhile.
class ResultWait
{
public:
    virtual ~ResultWait() = default;
    // Calling thread: returns once ready() is true.
    virtual void waitUntil(const std::function<bool()> &ready) = 0;
    // Any thread: ready() may have turned true.
    virtual void wake() = 0;
};

// Runs a piece of work for each item of a sequence on a small pool of threads, and hands the
// results on strictly in the sequence's order, on the calling thread, which returns only when
// every item is handed on (or the run was stopped). The run owns a ring of slots, one Slot
// each: the calling thread fills a slot, a worker does its work, the calling thread takes the
// result, and the slot is filled anew. At most the ring's size of items are between the
// filling and the hand-over, so memory does not grow with the length of the run; a slot keeps
// what the last item left in it (a buffer keeps its capacity).
//
// A drawing check waits on the file system far more than it computes; with many checks in
// flight the round trips of a file server overlap.
//
//   OrderedResults::run<Item>({.jobs = 8},
//       [&](Item &item) { return source.next(item); },   // false: nothing left
//       [&](Item &item) { item.result = check(item); },  // any thread, this item only
//       [&](Item &item) { show(item); return true; });   // in order; false stops the run
//
// With one job there are no threads at all: fill, work and deliver one item after the other.
// A worker thread that the system refuses to start is done without: the run goes on with the
// threads that did start, or in the calling thread alone.
class OrderedResults final
{
public:
    enum class Outcome { Completed, Stopped };

    struct Options {
        // The most items worked on at a time (at least 1).
        int jobs = 1;
        // The most items the sequence can have, where that is known (the entries of a list);
        // the ring is no larger. -1: not known.
        qsizetype mostItems = -1;
        // The number of slots; 0 for slotsFor(jobs).
        qsizetype ringSlots = 0;
        // Calling thread, before it goes to sleep waiting for a result (with one job: before
        // each item's work). May be empty.
        std::function<void()> beforeWait;
        // How the calling thread waits for a result; null: it sleeps until the result is there.
        ResultWait *wait = nullptr;
        // Calling thread, at most once a run: the system refused to start a worker thread;
        // started threads do the work (0: the calling thread does it). May be empty.
        std::function<void(int started, int wanted)> threadsRefused;
    };

    // fill(Slot &) -> bool, work(Slot &), deliver(Slot &) -> bool: see above. Deliver's false
    // stops the run: nothing more is filled or handed on, and run() returns once the work in
    // progress has ended.
    template <typename Slot, typename Fill, typename Work, typename Deliver>
    static Outcome run(const Options &options, Fill &&fill, Work &&work, Deliver &&deliver)
    {
        struct Bound final : Steps {
            Bound(qsizetype size, Fill &f, Work &w, Deliver &d)
                : items(size_t(size)), fill(f), work(w), deliver(d)
            {
            }
            bool fillSlot(qsizetype slot) override { return fill(items[size_t(slot)]); }
            void workSlot(qsizetype slot) override { work(items[size_t(slot)]); }
            bool deliverSlot(qsizetype slot) override { return deliver(items[size_t(slot)]); }
            std::vector<Slot> items;
            Fill &fill;
            Work &work;
            Deliver &deliver;
        };
        Bound bound(ringSize(options), fill, work, deliver);
        return runSteps(options, bound);
    }

    // Slots enough to keep the workers busy while the caller lists the next folder; one with
    // one job, which fills, works and delivers one item after the other.
    static qsizetype slotsFor(int jobs);

    // The ring that run() makes for these options.
    static qsizetype ringSize(const Options &options);

    // Checks in flight that hide the round trips of a file server: a check spends nearly all
    // its time waiting for the server, so the threads mostly sleep, and more of them than
    // processors cost next to nothing on a local disk.
    static int ioJobs();

private:
    // The calls of one run, by slot number; the only layer between run() and its callables.
    class Steps
    {
    public:
        virtual ~Steps() = default;
        virtual bool fillSlot(qsizetype slot) = 0;
        virtual void workSlot(qsizetype slot) = 0;
        virtual bool deliverSlot(qsizetype slot) = 0;
    };
    class Ring; // the slots and the workers of a run with more than one job (the source file)

    static Outcome runSteps(const Options &options, Steps &steps);
    static Outcome runOneByOne(const Options &options, Steps &steps);
};

} // namespace blattwart
