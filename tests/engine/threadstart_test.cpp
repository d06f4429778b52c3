// SPDX-License-Identifier: MIT
#include <engine/threadstart.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#if defined(Q_OS_UNIX)
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace blattwart;

TEST(ThreadGroup, StartsAtMostItsThreadsAndJoinsThem)
{
    std::atomic<int> ran = 0;
    ThreadGroup group(3);
    int started = 0;
    while (started < 5 && group.start([&ran] { ++ran; }))
        ++started;
    EXPECT_EQ(started, 3);
    EXPECT_EQ(group.started(), 3);
    group.joinAll();
    EXPECT_EQ(ran.load(), 3); // the fourth was never run
    EXPECT_EQ(group.started(), 0);
}

TEST(ThreadGroup, OfNoThreadsStartsNone)
{
    bool ran = false;
    ThreadGroup group(0);
    EXPECT_FALSE(group.start([&ran] { ran = true; }));
    group.joinAll();
    EXPECT_FALSE(ran);
}

TEST(StartThread, RunsOnAThreadOfItsOwn)
{
    std::thread thread;
    std::thread::id ranOn;
    ASSERT_TRUE(startThread(thread, [&ranOn] { ranOn = std::this_thread::get_id(); }));
    const std::thread::id started = thread.get_id();
    thread.join();
    EXPECT_EQ(ranOn, started);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(ProcessorCount, IsAtLeastOne)
{
    EXPECT_GE(processorCount(), 1);
}

#if defined(Q_OS_UNIX)
// Under a limit of address space only the threads whose stacks fit into half of what is left
// are started; without one, all that are wanted.
TEST(ThreadGroup, UnderAnAddressLimitStartsOnlyTheThreadsThatFit)
{
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    if (before.rlim_cur == RLIM_INFINITY) {
        EXPECT_EQ(threadsThatFit(500), 500);
    }
    // A limit that leaves a megabyte beyond the address space taken now: room for no stack.
    long long pages = 0;
    FILE *statm = std::fopen("/proc/self/statm", "re");
    ASSERT_NE(statm, nullptr);
    ASSERT_EQ(std::fscanf(statm, "%lld", &pages), 1);
    std::fclose(statm);
    rlimit tight = before;
    tight.rlim_cur = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (1 << 20);
    ASSERT_LT(tight.rlim_cur, before.rlim_cur);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    const int fitting = threadsThatFit(500);
    ThreadGroup group(500);
    const bool started = group.start([] {});
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &before), 0);
    EXPECT_EQ(fitting, 0);
    EXPECT_FALSE(started);
}
#endif
