// SPDX-License-Identifier: MIT
#include "threadstart.h"

#include <cstdio>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace blattwart {

// Divides half of the address space still free under RLIMIT_AS by a new thread's default stack
// size.
int threadsThatFit(int wanted)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return wanted;
    // 8 MiB holds where glibc's default cannot be asked.
    qint64 stackSize = 8 << 20;
#if defined(__GLIBC__)
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        size_t size = 0;
        if (::pthread_attr_getstacksize(&attributes, &size) == 0 && size > 0)
            stackSize = qint64(size);
        ::pthread_attr_destroy(&attributes);
    }
#endif
    // Left at 0 when statm cannot be read, which counts the whole limit as free.
    qint64 used = 0; // the address space taken now, where the system tells it
    if (FILE *statm = std::fopen("/proc/self/statm", "re")) {
        long long pages = 0;
        if (std::fscanf(statm, "%lld", &pages) == 1)
            used = qint64(pages) * qint64(::sysconf(_SC_PAGESIZE));
        std::fclose(statm);
    }
    // With a limit of 1024 MiB, 200 used and 8 MiB stacks, room is 412 MiB, so 51 threads fit.
    // Negative room gives 0.
    const qint64 room = (qint64(limit.rlim_cur) - used) / 2;
    return int(qBound(qint64(0), room / stackSize, qint64(wanted)));
}

} // namespace blattwart
