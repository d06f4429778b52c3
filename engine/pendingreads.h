// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart {

// The threads that may be held in a file system's read (the workers of a run, the thread that
// asks a folder for the window), so that a program that ends without waiting for them can ask
// the system to give their reads up first.
//
// While a ReadingThread lives, the thread that made it is one of them.
class ReadingThread final {
public:
    ReadingThread();
    ~ReadingThread();
    ReadingThread(const ReadingThread &) = delete;
    ReadingThread &operator=(const ReadingThread &) = delete;

private:
    void *m_handle = nullptr; // Windows: this thread's own handle; unused elsewhere
};

// Asks the system to end the synchronous reads that those threads wait in, now: on Windows
// each such read returns with ERROR_OPERATION_ABORTED (CancelSynchronousIo), which a share that
// stopped answering would otherwise keep the ending process for. Elsewhere no call gives up a
// read that a FUSE or network file system holds in the kernel: it does nothing. Returns how many
// threads were asked.
int cancelPendingReads();

} // namespace blattwart
