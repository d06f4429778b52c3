#pragma once

#include <engine/drawingcheck.h>

#include <QtGlobal>

namespace blattwart::cli {

inline constexpr int ExitAllMatch = 0;
inline constexpr int ExitMismatch = 1;
inline constexpr int ExitTrouble = 2; // a drawing not checked, a PATH missing, output lost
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

    // A skipped drawing was listed but not checked: it vanished, or it is a link that leads to
    // no file. A gate must not pass on it, so it counts as trouble like an unreadable one.
    int exitStatus() const;
};

} // namespace blattwart::cli
