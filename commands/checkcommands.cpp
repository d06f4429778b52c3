/*
 * The three handlers return at once and leave the controls unchanged.
 */
#include "checkcommands.h"

namespace blattwart {

void fileClickHandler(Controls &, PathStyle) {}
void sweepHandler(Controls &, PathStyle) {}
void mismatchClickHandler(Controls &) {}

} // namespace blattwart
