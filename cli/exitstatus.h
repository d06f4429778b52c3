// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart::cli {

// The exit statuses of blattwart-check, as its help text and manual page list them.
inline constexpr int ExitAllMatch = 0;
inline constexpr int ExitMismatch = 1;
inline constexpr int ExitTrouble = 2; // a drawing not checked, a PATH missing, output lost
inline constexpr int ExitUsage = 64;  // EX_USAGE of sysexits.h

} // namespace blattwart::cli
