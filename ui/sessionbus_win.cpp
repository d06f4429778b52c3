// SPDX-License-Identifier: MIT
#include "sessionbus.h"

namespace blattwart {

void avoidSessionBusAutolaunch() {} // Windows has no session bus to wait on

} // namespace blattwart
