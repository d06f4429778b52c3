// SPDX-License-Identifier: MIT
#pragma once

#include "pendingreads.h"
#include "threadstart.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace blattwart {

// Runs ask on a thread of its own and gives its answer when it comes within deadline; nothing
// when it does not (a file server that does not answer holds the thread in the kernel). The
// thread is left to end whenever the answer comes, and its answer is then dropped. Nothing as
// well when no thread can be started.
template <class T>
std::optional<T> askWithin(std::chrono::milliseconds deadline, std::function<T()> ask)
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable given;
        std::optional<T> value;
    };
    const auto answer = std::make_shared<Answer>();
    std::thread asker;
    const bool started = startThread(asker, [answer, ask = std::move(ask)] {
        const ReadingThread reading; // a file server may hold it
        T value = ask();
        const std::lock_guard lock(answer->mutex);
        answer->value = std::move(value);
        answer->given.notify_all();
    });
    if (!started)
        return std::nullopt;
    std::unique_lock lock(answer->mutex);
    const bool given = answer->given.wait_for(lock, deadline, [&answer] { return answer->value.has_value(); });
    lock.unlock();
    // Joined when it has answered, let go only when it has not: with MinGW's threads under Wine,
    // a thread detached at its start, while this one waits with a time limit, now and then never
    // ran.
    if (!given) {
        asker.detach();
        return std::nullopt;
    }
    asker.join();
    return std::move(answer->value);
}

} // namespace blattwart
