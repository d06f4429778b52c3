// SPDX-License-Identifier: MIT
#pragma once

#include "outputchannel.h"

#include <QtGlobal>

#include <chrono>

namespace blattwart::cli {

// "done of found" on one line of standard error, redrawn at most a few times a second.
// Output on a terminal that standard output shares is written only with the line erased.
class Progress final
{
public:
    // enabled: whether to show anything at all (a terminal, and not --no-progress).
    Progress(OutputChannel &err, bool enabled);
    Q_DISABLE_COPY_MOVE(Progress)

    void update(qsizetype done, qsizetype found);
    // Takes the line off the screen, before other text goes to the terminal, and at the end.
    void erase();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds interval{200};

    OutputChannel &m_err;
    bool m_enabled;
    Clock::time_point m_nextDraw;
    qsizetype m_shownLength = 0; // characters on the screen now
};

} // namespace blattwart::cli
