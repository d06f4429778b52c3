// SPDX-License-Identifier: MIT
#include "threadstart.h"

namespace blattwart {

// Windows sets no limit of address space on a process that a thread's stack could run into.
int threadsThatFit(int wanted) { return wanted; }

} // namespace blattwart
