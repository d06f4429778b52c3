// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace blattwart::fuzz {

// A broken property is a finding: say which and abort, so that libFuzzer saves the input.
inline void failOn(const QString &failure)
{
    if (failure.isEmpty())
        return;
    std::fprintf(stderr, "property failed: %s\n", failure.toUtf8().constData());
    std::abort();
}

} // namespace blattwart::fuzz
