// SPDX-License-Identifier: MIT
// Linked into each test program itself (an object library, not a shared one), so that its
// pthread_create stands in front of the C library's, and of a sanitizer's, for the program and
// every library it loads.
#include "threadwatch.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

namespace {

std::atomic<int> started{0};

// The libraries whose code lies between a thread's start and whoever asked for it: the C++ and
// C runtime (std::thread), Qt Core (QThread), a sanitizer's interceptor.
bool startsThreadsForOthers(const char *library)
{
    static const char *const between[] = {"libstdc++", "libc.so", "libpthread", "libQt6Core", "libasan",
                                          "libtsan", "libubsan"};
    const char *name = std::strrchr(library, '/');
    name = name ? name + 1 : library;
    for (const char *prefix : between) {
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0)
            return true;
    }
    return false;
}

// Whether the first caller outside those libraries is this program: the frames of the stack
// from here up, each placed in the file it belongs to.
bool askedForByTheProgram()
{
    void *frames[24];
    const int count = backtrace(frames, 24);
    Dl_info self{};
    if (dladdr(reinterpret_cast<void *>(&askedForByTheProgram), &self) == 0)
        return false;
    for (int i = 1; i < count; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr)
            return false;
        if (info.dli_fbase == self.dli_fbase)
            return true;
        if (!startsThreadsForOthers(info.dli_fname))
            return false; // Qt's GUI, D-Bus or another library starting a thread of its own
    }
    return false;
}

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attributes, void *(*run)(void *),
                              void *argument)
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    static const auto next = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    if (askedForByTheProgram())
        started.fetch_add(1, std::memory_order_relaxed);
    return next(thread, attributes, run, argument);
}

namespace blattwart::test {

int threadsStartedByTheProgram()
{
    return started.load(std::memory_order_relaxed);
}

} // namespace blattwart::test
