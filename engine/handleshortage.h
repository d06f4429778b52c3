// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <functional>

namespace blattwart::detail {

// Errors of an open that say nothing about the file: the process or the system is short of file
// handles or memory for a moment (EMFILE, ENFILE, ENOMEM), or a signal came in (EINTR).
bool isTransientOpenError(int error);

// How long no open of the process may succeed, while opens wait for handles, before the
// shortage counts as lasting.
inline constexpr int LastingShortageMilliseconds = 3000;

// Opens one file or folder, waiting out a shortage of handles or memory. attempt() tries the
// open once: true when it succeeded, false with errno set when it failed.
//
// An open that fails for want of handles tries again as soon as another open of the process
// closes its handle, or after a short pause. It gives up only when no open of the whole
// process has succeeded for LastingShortageMilliseconds: with many checks in flight on a slow
// file server and a tight limit, one open may wait long for a free handle while the others go
// on, and that says nothing about its file. True when the open succeeded; false with errno
// set when it failed for another reason or the shortage lasted (errno then holds its error).
bool openThroughShortage(const std::function<bool()> &attempt);

// Tells the waiting opens that a handle was just closed. Cheap when nobody waits.
void handleClosed();

} // namespace blattwart::detail
