// SPDX-License-Identifier: MIT
#include "allocatorarenas.h"

namespace blattwart {

void shareAllocatorArenasUnderAddressLimit()
{
    // The Windows heap keeps no arena per thread.
}

} // namespace blattwart
