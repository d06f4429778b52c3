// SPDX-License-Identifier: MIT
#include "allocatorarenas.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#endif

namespace blattwart {

// Caps glibc's allocator at one arena when the soft address-space limit is finite; if the limit
// cannot be read, nothing is set.
void shareAllocatorArenasUnderAddressLimit()
{
#if defined(Q_OS_UNIX) && defined(__GLIBC__)
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        ::mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace blattwart
