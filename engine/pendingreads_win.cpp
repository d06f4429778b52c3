// SPDX-License-Identifier: MIT
#include "pendingreads.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <windows.h>

namespace blattwart {

namespace {

// The handles of the threads that read now. Each is the thread's own duplicate, closed when the
// thread leaves the list, so a cancel never names a thread that has gone.
struct Readers {
    std::mutex mutex;
    std::vector<HANDLE> threads;
};

Readers &readers()
{
    static Readers *const all = new Readers; // never destroyed: worker threads may outlive main()
    return *all;
}

} // namespace

ReadingThread::ReadingThread()
{
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        return; // this thread's reads cannot be cancelled; it reads all the same
    Readers &all = readers();
    const std::lock_guard lock(all.mutex);
    try {
        all.threads.push_back(own);
        m_handle = own;
    } catch (...) {
        CloseHandle(own);
    }
}

ReadingThread::~ReadingThread()
{
    if (!m_handle)
        return;
    Readers &all = readers();
    const std::lock_guard lock(all.mutex);
    const auto at = std::find(all.threads.begin(), all.threads.end(), static_cast<HANDLE>(m_handle));
    if (at != all.threads.end())
        all.threads.erase(at);
    CloseHandle(static_cast<HANDLE>(m_handle));
}

int cancelPendingReads()
{
    Readers &all = readers();
    const std::lock_guard lock(all.mutex);
    // A thread that waits in no read now is told nothing (ERROR_NOT_FOUND).
    for (const HANDLE thread : all.threads)
        CancelSynchronousIo(thread);
    return int(all.threads.size());
}

} // namespace blattwart
