// SPDX-License-Identifier: MIT
#include "pendingreads.h"

namespace blattwart {

// A read that a FUSE or network file system does not answer holds its thread in the kernel,
// even against SIGKILL: there is nothing to cancel from here.
ReadingThread::ReadingThread() = default;
ReadingThread::~ReadingThread() = default;

int cancelPendingReads() { return 0; }

} // namespace blattwart
