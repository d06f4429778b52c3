// SPDX-License-Identifier: MIT
#include "tally.h"

#include "exitstatus.h"

namespace blattwart::cli {

// Ranks trouble above mismatches: 3 mismatches and 1 unreadable give ExitTrouble, while all-zero
// counts give ExitAllMatch.
int Tally::exitStatus() const
{
    if (unreadable > 0 || skipped > 0 || errors > 0)
        return ExitTrouble;
    if (mismatches > 0)
        return ExitMismatch;
    return ExitAllMatch;
}

} // namespace blattwart::cli
