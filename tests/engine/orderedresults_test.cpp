// SPDX-License-Identifier: MIT
#include <engine/orderedresults.h>

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace blattwart;

namespace {

// One item of a run: its number in the sequence, and what the work made of it.
struct Item {
    // The -1 defaults mark a slot that holds no item or no result yet; no real number or square is
    // negative, so a default can't pass for one.
    qsizetype number = -1;
    qsizetype square = -1;
    std::thread::id worker;
};

// What the callbacks of one run saw. fill, deliver and beforeWait write into it directly, while
// work counts in a separate atomic whose value is copied here after the run.
struct Outcome {
    std::vector<qsizetype> delivered; // the numbers, in the order handed on
    qsizetype filled = 0;
    qsizetype worked = 0;
    std::set<std::thread::id> workers;
    int beforeWaits = 0;
    OrderedResults::Outcome outcome = OrderedResults::Outcome::Completed;
};

// Runs count items; the work of some items takes longer, so that they end out of order.
// stopAfter >= 0: deliver stops the run once that many items are handed on.
Outcome runItems(int jobs, qsizetype ringSize, qsizetype count, qsizetype stopAfter = -1)
{
    Outcome run;
    // Atomic because work can run on several threads at once, and a plain counter could lose
    // increments.
    std::atomic<qsizetype> worked = 0;
    std::mutex workersMutex;
    OrderedResults::Options options;
    options.jobs = jobs;
    options.ringSlots = ringSize;
    options.beforeWait = [&] { ++run.beforeWaits; };
    // Makes items until count is reached, then returns false to end the input. With a count of 0
    // the first call already returns false and no slot is touched.
    const auto fill = [&](Item &item) {
        if (run.filled == count)
            return false;
        // The whole slot is overwritten because slots are reused: with 3 slots and 1000 items it
        // would otherwise still hold an earlier square and worker. Resetting square to -1 lets
        // deliver notice an item that skipped its work.
        item = Item{run.filled++, -1, {}};
        return true;
    };
    const auto work = [&](Item &item) {
        // Uneven work shakes up the order of completion. Item 0 both yields and sleeps 200
        // microseconds, so with several jobs items 1, 2 and 3 can end before it and must be held
        // back.
        if (item.number % 7 == 0)
            std::this_thread::yield();
        if (item.number % 101 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        item.square = item.number * item.number;
        item.worker = std::this_thread::get_id();
        ++worked;
    };
    // Checks that the work on an item is finished before it is handed on, then records the item's
    // place in the sequence.
    const auto deliver = [&](const Item &item) {
        EXPECT_EQ(item.square, item.number * item.number) << "item " << item.number;
        run.delivered.push_back(item.number);
        {
            const std::lock_guard lock(workersMutex);
            run.workers.insert(item.worker);
        }
        // The item is recorded before this test, so stopAfter 100 returns false on the hundredth
        // item and leaves exactly 0 to 99 in delivered.
        return stopAfter < 0 || qsizetype(run.delivered.size()) < stopAfter;
    };
    run.outcome = OrderedResults::run<Item>(options, fill, work, deliver);
    run.worked = worked.load();
    return run;
}

// Builds the expected sequence 0 to count - 1. Comparing with it finds gaps, duplicates and
// swapped items at once; a count of 0 gives an empty list.
std::vector<qsizetype> numbers(qsizetype count)
{
    std::vector<qsizetype> all(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        all[size_t(i)] = i;
    return all;
}

struct Shape {
    // With one job the calling thread does the work itself; with more, it does none of it.
    int jobs;
    // 0 leaves the number of slots to the run.
    qsizetype ringSize;
    qsizetype count;
};

void PrintTo(const Shape &shape, std::ostream *out)
{
    *out << shape.jobs << " jobs, " << shape.ringSize << " slots, " << shape.count << " items";
}

class InOrder : public testing::TestWithParam<Shape> {};

// The delivered list alone would not show an item worked on twice, so the number of work calls is
// compared as well.
TEST_P(InOrder, EveryItemIsWorkedOnceAndHandedOnInSequence)
{
    const Shape shape = GetParam();
    const Outcome run = runItems(shape.jobs, shape.ringSize, shape.count);
    EXPECT_EQ(run.outcome, OrderedResults::Outcome::Completed);
    EXPECT_EQ(run.delivered, numbers(shape.count));
    EXPECT_EQ(run.worked, shape.count);
}

// The shapes cover the edges: no items, one item for 64 jobs, fewer slots than jobs (8 jobs on 3
// slots), and 65 items on 64 slots, where just one slot has to be used again.
INSTANTIATE_TEST_SUITE_P(Shapes, InOrder,
                         testing::Values(Shape{1, 0, 500}, Shape{1, 0, 0}, Shape{2, 1, 300},
                                         Shape{8, 3, 1000}, Shape{8, 0, 5000}, Shape{64, 7, 2000},
                                         Shape{64, 0, 1}, Shape{16, 0, 0}, Shape{3, 64, 65},
                                         Shape{200, 0, 300}));

TEST(OrderedResults, OneJobWorksOnTheCallingThreadBeforeEachItem)
{
    const Outcome run = runItems(1, 0, 50);
    EXPECT_EQ(run.workers, std::set{std::this_thread::get_id()});
    EXPECT_EQ(run.beforeWaits, 50);
}

// Only the upper bound of 8 is checked, since scheduling decides how many of the allowed threads
// really get an item.
TEST(OrderedResults, ManyJobsWorkOffTheCallingThread)
{
    const Outcome run = runItems(8, 0, 2000);
    EXPECT_FALSE(run.workers.contains(std::this_thread::get_id()));
    EXPECT_LE(run.workers.size(), 8u);
}

// Work that waits (as a check waits on a file server) gets the threads the jobs allow, not
// only one per processor.
TEST(OrderedResults, SlowWorkGetsMoreThreadsThanProcessors)
{
    constexpr int Jobs = 64;
    // idealThreadCount can be 1; raising it to 2 means the test below needs at least 3 different
    // threads.
    const int processors = qMax(2, QThread::idealThreadCount());
    // The test needs more threads than processors but no more than 64, which can't both hold from
    // 64 processors on.
    if (processors >= Jobs)
        GTEST_SKIP() << "as many processors as jobs";
    OrderedResults::Options options;
    options.jobs = Jobs;
    qsizetype filled = 0;
    std::set<std::thread::id> seen;
    const auto fill = [&](std::thread::id &) { return filled++ < 3000; };
    const auto work = [](std::thread::id &worker) {
        // Sleeping leaves the processor free, as waiting for a server does. Spread over 64
        // threads, 3000 items give each about 47 milliseconds of sleep, which leaves time for more
        // threads to join in.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        worker = std::this_thread::get_id();
    };
    const auto deliver = [&](const std::thread::id &worker) {
        seen.insert(worker);
        return true;
    };
    EXPECT_EQ(OrderedResults::run<std::thread::id>(options, fill, work, deliver), OrderedResults::Outcome::Completed);
    EXPECT_GT(int(seen.size()), processors);
    EXPECT_LE(int(seen.size()), Jobs);
}

TEST(OrderedResults, StopEndsTheRunWithTheResultsAlreadyHandedOn)
{
    // One job takes the path on the calling thread; 4 and 64 stop while other threads may still be
    // working, 64 with more jobs than the 16 slots.
    for (const int jobs : {1, 4, 64}) {
        const Outcome run = runItems(jobs, 16, 10000, 100);
        EXPECT_EQ(run.outcome, OrderedResults::Outcome::Stopped) << jobs << " jobs";
        EXPECT_EQ(run.delivered, numbers(100)) << jobs << " jobs";
        // Work in flight ends; nothing past what the ring held was filled or worked on.
        EXPECT_LE(run.filled, 100 + 16) << jobs << " jobs";
        // An item can be filled and then dropped by the stop before its work begins, so worked may
        // be lower than filled.
        EXPECT_LE(run.worked, run.filled) << jobs << " jobs";
    }
}

// The run owns its slots, as many as keep the jobs busy and no more than the items can fill:
// fill sees no more distinct slots than that, and one job gets one slot.
struct RingCase {
    int jobs;
    // -1 means the number of items is not known beforehand. 0 still gives one slot.
    qsizetype mostItems;
    // 0 lets the size follow from jobs and mostItems; a positive number is taken as it stands in
    // the cases below.
    qsizetype ringSlots;
    qsizetype count;
    qsizetype expectedSlots;
};

void PrintTo(const RingCase &row, std::ostream *out)
{
    *out << row.jobs << " jobs, at most " << row.mostItems << " items, " << row.ringSlots << " slots asked, "
         << row.count << " items";
}

class Ring : public testing::TestWithParam<RingCase> {};

TEST_P(Ring, FillSeesTheSlotsForTheJobsAndItems)
{
    const RingCase row = GetParam();
    OrderedResults::Options options;
    options.jobs = row.jobs;
    options.mostItems = row.mostItems;
    options.ringSlots = row.ringSlots;
    EXPECT_EQ(OrderedResults::ringSize(options), row.expectedSlots);
    // Slots are told apart by address: a slot used again adds nothing to the set, so its size is
    // the number of distinct slots filled.
    std::set<const Item *> seen;
    qsizetype filled = 0;
    qsizetype delivered = 0;
    const auto fill = [&](Item &item) {
        if (filled == row.count)
            return false;
        seen.insert(&item);
        item.number = filled++;
        return true;
    };
    const auto work = [](Item &item) { item.square = item.number * item.number; };
    // Returns false at the first item out of order, which stops the run, so the check for
    // Completed below is also the check of the order.
    const auto deliver = [&](const Item &item) { return item.number == delivered++; };
    EXPECT_EQ(OrderedResults::run<Item>(options, fill, work, deliver), OrderedResults::Outcome::Completed);
    EXPECT_EQ(delivered, row.count);
    // Fewer items than slots leave some slots untouched: the case with no items expects a ring of
    // 1 but sees 0 slots.
    EXPECT_EQ(qsizetype(seen.size()), qMin(row.count, row.expectedSlots));
}

// Four jobs get 256 slots, but only 10 when at most 10 items can come. Zero jobs count as one, and
// a request for 5 slots holds with or without a limit of 1000 items.
INSTANTIATE_TEST_SUITE_P(Slots, Ring,
                         testing::Values(RingCase{1, -1, 0, 300, 1}, RingCase{0, -1, 0, 10, 1},
                                         RingCase{4, -1, 0, 2000, 4 * 64}, RingCase{4, 10, 0, 10, 10},
                                         RingCase{4, 0, 0, 0, 1}, RingCase{8, -1, 5, 100, 5},
                                         RingCase{8, 1000, 5, 100, 5}));

TEST(OrderedResults, SlotsHoldEveryJobAndChecksInFlightOutnumberProcessors)
{
    EXPECT_EQ(OrderedResults::slotsFor(1), 1);
    // With fewer slots than jobs, some jobs could never have an item to work on.
    for (const int jobs : {2, 8, 128, 1024})
        EXPECT_GE(OrderedResults::slotsFor(jobs), jobs) << jobs << " jobs";
    EXPECT_GT(OrderedResults::ioJobs(), 1);
}

} // namespace
