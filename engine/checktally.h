// SPDX-License-Identifier: MIT
#pragma once

#include "drawingcheck.h"

#include <QtGlobal>

#include <vector>

namespace blattwart {

// The counts of a run of checks by verdict, taken as the results are handed on in order.
struct CheckTally {
    qsizetype checked = 0; // every drawing the run went through, skipped ones included
    qsizetype matches = 0;
    qsizetype mismatches = 0;
    qsizetype unreadable = 0;
    qsizetype skipped = 0;

    void count(CheckVerdict verdict);
};

// A tally that also keeps aside, in the run's order, the entries that could not be read
// (Unreadable) and those not found (Skipped), for the lists that follow the verdicts.
template <typename Entry>
struct TallyWithSideLists : CheckTally {
    std::vector<Entry> unreadableEntries;
    std::vector<Entry> skippedEntries;

    // Counts verdict, and for Unreadable and Skipped keeps entry() aside, made only then.
    template <typename MakeEntry>
    void count(CheckVerdict verdict, MakeEntry &&entry)
    {
        CheckTally::count(verdict);
        if (verdict == CheckVerdict::Unreadable)
            unreadableEntries.push_back(entry());
        else if (verdict == CheckVerdict::Skipped)
            skippedEntries.push_back(entry());
    }
};

} // namespace blattwart
