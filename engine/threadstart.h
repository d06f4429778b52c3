// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace blattwart {

// Every thread of the program starts here, by one rule: a thread that the system refuses (out
// of threads, or of memory for its stack) is done without, never an abort, and the work it was
// for is done by the threads there are (or by the calling thread). ThreadGroup adds the limit
// of address space.

// The processors this process may run on, at least one.
int processorCount();

// Of wanted more threads, the most whose stacks fit into half of the address space that a limit
// (ulimit -v) leaves, so that the program's own memory does not run short because of them;
// wanted where there is no such limit. (Under a limit the programs' main() has the threads share
// the allocator's arenas.)
int threadsThatFit(int wanted);

// Starts run on a new thread held by thread. False where the system refuses one: thread is left
// as it was, and nothing of run has happened.
template <typename Run>
bool startThread(std::thread &thread, Run &&run)
{
    try {
        thread = std::thread(std::forward<Run>(run));
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

// The threads one piece of work starts, at most the ones that fit (threadsThatFit, asked once
// for the group), joined at the latest when the group ends.
class ThreadGroup final
{
public:
    explicit ThreadGroup(int most) : m_fitting(most > 0 ? threadsThatFit(most) : 0) {}
    ~ThreadGroup() { joinAll(); }
    Q_DISABLE_COPY_MOVE(ThreadGroup)

    // Starts run on a thread of the group; false, with nothing started, when the group holds all
    // the threads that fit or the system refuses one.
    template <typename Run>
    bool start(Run &&run)
    {
        if (started() >= m_fitting)
            return false;
        std::thread thread;
        if (!startThread(thread, std::forward<Run>(run)))
            return false;
        m_threads.push_back(std::move(thread));
        return true;
    }

    int started() const { return int(m_threads.size()); }

    // Waits for every thread of the group to end.
    void joinAll()
    {
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    std::vector<std::thread> m_threads;
    const int m_fitting;
};

} // namespace blattwart
