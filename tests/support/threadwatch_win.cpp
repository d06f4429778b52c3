// SPDX-License-Identifier: MIT
// On Windows no test program is run under ThreadSanitizer, and the label is checked on Linux.
#include "threadwatch.h"

namespace blattwart::test {

int threadsStartedByTheProgram()
{
    return 0;
}

} // namespace blattwart::test
