// SPDX-License-Identifier: MIT
#include "allocatorarenas.h"

#include <QtGlobal> // and with it the C library's own macros (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

namespace blattwart {

void shareAllocatorArenasUnderAddressLimit()
{
#if defined(__GLIBC__)
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace blattwart
