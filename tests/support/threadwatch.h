// SPDX-License-Identifier: MIT
#pragma once

// Which test programs start threads of their own. The ThreadSanitizer run takes the tests that
// carry the label "threads" (blattwart_add_test(... THREADS)); a program that starts threads
// without it would silently stay out of that run. So every test program counts the threads that
// the program's own code starts (the code under test or the test's own), leaving out those that
// Qt and the system start for themselves (the X11 event reader, D-Bus), and the test main fails a
// test that started one in a program without the label (blattwart_add_test compiles it with
// BLATTWART_TEST_THREADS_LABEL 1 or 0).
namespace blattwart::test {

// How many threads the program's own code has started so far (0 where it cannot be told).
int threadsStartedByTheProgram();

} // namespace blattwart::test
