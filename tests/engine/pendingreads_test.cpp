// SPDX-License-Identifier: MIT
// Windows: a program that ends without waiting for its reads asks the system to give them up.
// A thread held in a synchronous read (here of a pipe nobody writes to, as a share that has
// stopped answering holds a read of a drawing) returns from it once cancelled; the workers of a
// run are among the threads cancelled.
#include <engine/orderedresults.h>
#include <engine/pendingreads.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include <windows.h>

#include <gtest/gtest.h>

using namespace blattwart;

namespace {

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    Pipe() { CreatePipe(&read, &write, nullptr, 0); }
    ~Pipe()
    {
        CloseHandle(read);
        CloseHandle(write);
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
};

TEST(PendingReads, AReadThatIsNeverAnsweredReturnsOnceCancelled)
{
    const Pipe pipe;
    ASSERT_NE(pipe.read, nullptr);
    std::atomic<bool> returned = false;
    BOOL readSucceeded = TRUE;
    DWORD readError = 0;
    std::thread reader([&] {
        const ReadingThread reading;
        char byte = 0;
        DWORD got = 0;
        readSucceeded = ReadFile(pipe.read, &byte, 1, &got, nullptr);
        readError = GetLastError();
        returned.store(true);
    });
    // The read may not have begun when a cancel comes: asked again until it returns, for 10 s
    // at most; then a byte lets it go, and the test fails instead of hanging.
    int asked = 0;
    for (int tries = 0; tries < 1000 && !returned.load(); ++tries) {
        asked = std::max(asked, cancelPendingReads());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool cancelled = returned.load();
    if (!cancelled) {
        DWORD written = 0;
        WriteFile(pipe.write, "x", 1, &written, nullptr);
    }
    reader.join();
    EXPECT_TRUE(cancelled) << "the read did not return when cancelled";
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(readSucceeded);
    EXPECT_EQ(readError, DWORD(ERROR_OPERATION_ABORTED));
    EXPECT_EQ(cancelPendingReads(), 0) << "a thread that has ended is not asked";
}

TEST(PendingReads, TheWorkersOfARunAreAsked)
{
    EXPECT_EQ(cancelPendingReads(), 0);
    for (const int jobs : {1, 3}) {
        SCOPED_TRACE(jobs);
        std::atomic<int> askedInWork = 0;
        int items = 0;
        OrderedResults::Options run;
        run.jobs = jobs;
        OrderedResults::run<int>(
            run, [&](int &) { return items++ < 4; }, [&](int &) { askedInWork.store(cancelPendingReads()); },
            [](int &) { return true; });
        EXPECT_GE(askedInWork.load(), 1);
        EXPECT_EQ(cancelPendingReads(), 0);
    }
}

} // namespace
