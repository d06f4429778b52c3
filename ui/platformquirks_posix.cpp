// SPDX-License-Identifier: MIT
#include "platformquirks.h"

namespace blattwart {

bool readsAheadOnThreads() { return true; }

bool scaledTextLosesGlyphs() { return false; }

} // namespace blattwart
