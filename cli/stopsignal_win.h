// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart::cli {

// The console's control handler: true when it took the event (the first Ctrl+C or
// Ctrl+Break), false to leave it to the system's, which ends the program.
bool takeConsoleControl(unsigned long event);

} // namespace blattwart::cli
