// SPDX-License-Identifier: MIT
#include "tally.h"

#include "exitstatus.h"

namespace blattwart::cli {

// Each verdict raises checked and one counter of its own; errors stays untouched here, and
// exitStatus() weighs the totals.
void Tally::count(CheckVerdict verdict)
{
    ++checked;
    switch (verdict) {
    case CheckVerdict::Match: ++matches; break;
    case CheckVerdict::Mismatch: ++mismatches; break;
    case CheckVerdict::Unreadable: ++unreadable; break;
    case CheckVerdict::Skipped: ++skipped; break;
    }
}

int Tally::exitStatus() const
{
    // Tested before mismatches: 3 mismatches and 1 skipped drawing give ExitTrouble.
    if (unreadable > 0 || skipped > 0 || errors > 0)
        return ExitTrouble;
    if (mismatches > 0)
        return ExitMismatch;
    return ExitAllMatch;
}

} // namespace blattwart::cli
