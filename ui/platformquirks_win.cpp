// SPDX-License-Identifier: MIT
#include "platformquirks.h"

namespace blattwart {

bool readsAheadOnThreads() { return false; }

bool scaledTextLosesGlyphs() { return true; }

} // namespace blattwart
