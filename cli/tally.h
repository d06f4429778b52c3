// SPDX-License-Identifier: MIT
#pragma once

#include <engine/checktally.h>

#include <QtGlobal>

namespace blattwart::cli {

// The counts of a run, the PATHs that could not be gone through among them, and the exit
// status they give.
struct Tally : CheckTally {
    qsizetype errors = 0; // PATHs and folders that could not be gone through

    // The exit status (exitstatus.h) that these counts give. A skipped drawing was listed but
    // not checked: it vanished, or it is a link that leads to no file. A gate must not pass on
    // it, so it counts as trouble like an unreadable one.
    int exitStatus() const;
};

} // namespace blattwart::cli
