// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart {

// Keeps the window from waiting on a session bus that is not there. Qt's accessibility bridge and
// its platform theme connect to the D-Bus session bus while the first controls are made. Where
// no bus address is given and the user's bus socket does not exist (a bare X server, an X11
// forward, a test on a virtual display), libdbus "autolaunches" a bus: it forks the process,
// threads and all, to run dbus-launch, and waits for the child; a child that meets a lock held by
// another thread at the fork never gets that far, and the window never appears. Pointing the
// address at the user's own bus socket, as libdbus itself looks for it, keeps every working
// setup as it is and makes the missing bus an immediate, quiet failure.
// Call it first in main(), before the application object exists. Nothing on Windows.
void avoidSessionBusAutolaunch();

} // namespace blattwart
