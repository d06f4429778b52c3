// SPDX-License-Identifier: MIT
#include "failon.h"
#include "properties.h"

// Hands the bytes straight to the check; a failed property aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    blattwart::fuzz::failOn(blattwart::fuzz::checkModelNameFilter(data, size));
    return 0;
}
