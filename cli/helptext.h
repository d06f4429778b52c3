// SPDX-License-Identifier: MIT
// What blattwart-check's help says where Windows and POSIX differ, one file each
// (helptext_posix.cpp, helptext_win.cpp); helptext.cpp puts the help together.
#pragma once

namespace blattwart::cli::helptext {

extern const char16_t links[];             // a link of a drawing's name that leads to no file
extern const char16_t names[];             // how a name is taken
extern const char16_t nullOption[];        // -0, --null
extern const char16_t verdicts[];          // unreadable and skipped
extern const char16_t stop[];              // what ends a run early
extern const char16_t interruptedStatus[]; // the exit status of such a run
extern const char16_t escaping[];          // how text output shows a name
extern const char16_t platform[];          // what only this platform has, or nothing
extern const char16_t examples[];

} // namespace blattwart::cli::helptext
