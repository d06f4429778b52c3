#pragma once

#include <engine/drawingcheck.h>

#include <QtGlobal>

namespace blattwart::cli {

inline constexpr int ExitAllMatch = 0;
inline constexpr int ExitMismatch = 1;
inline constexpr int ExitTrouble = 2; // a drawing unreadable, a PATH missing, output lost
inline constexpr int ExitUsage = 64;  // EX_USAGE of sysexits.h

// The counts of a run and the exit status they give.
struct Tally {
    qsizetype checked = 0; // every drawing the run went through, skipped ones included
    qsizetype matches = 0;
    qsizetype mismatches = 0;
    qsizetype unreadable = 0;
    qsizetype skipped = 0;
    qsizetype errors = 0; // PATHs and folders that could not be gone through

    void count(CheckVerdict verdict);

    // A skipped drawing vanished between listing and check: there is nothing left to be
    // wrong, so it leaves the status as it is, as the window's sweep passes over it.
    int exitStatus() const;
};

} // namespace blattwart::cli
