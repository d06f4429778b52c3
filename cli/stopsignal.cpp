// SPDX-License-Identifier: MIT
#include "stopsignal.h"

#include <atomic>

namespace blattwart::cli {

namespace {

// Written from a signal handler (or, on Windows, the console's control thread): lock-free.
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free);

} // namespace

int stopSignal() { return requested.load(); }

void requestStop(int signal)
{
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

void clearStopRequest() { requested.store(0); }

} // namespace blattwart::cli
