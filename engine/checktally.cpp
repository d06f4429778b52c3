// SPDX-License-Identifier: MIT
#include "checktally.h"

namespace blattwart {

// Raises checked for every verdict and then that verdict's own counter, so the four add up to
// checked.
void CheckTally::count(CheckVerdict verdict)
{
    ++checked;
    switch (verdict) {
    case CheckVerdict::Match: ++matches; break;
    case CheckVerdict::Mismatch: ++mismatches; break;
    case CheckVerdict::Unreadable: ++unreadable; break;
    case CheckVerdict::Skipped: ++skipped; break;
    }
}

} // namespace blattwart
