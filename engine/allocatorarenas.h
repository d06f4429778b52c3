// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart {

// Under a limit of address space (ulimit -v) has all threads of the process share one arena of
// the allocator: glibc reserves 64 MiB of address space for each thread's own arena, and the
// checks in flight would use up the limit on reservations. Without a limit, or without glibc,
// changes nothing. A setting for the whole process: main() calls it, before any thread starts.
void shareAllocatorArenasUnderAddressLimit();

} // namespace blattwart
