#pragma once

#include "controls.h"

#include <engine/orderedresults.h>
#include <engine/pathstyle.h>

namespace blattwart {

// The file-click handler: checks the selected drawing and shows its model name and verdict.
void fileClickHandler(Controls &controls, PathStyle style = NativePathStyle);

// The checks the folder sweep keeps in flight: enough to hide a file server's round trips.
inline int sweepChecksInFlight() { return OrderedResults::ioJobs(); }

// The sweep handler: checks every drawing of the file list and lists the mismatching ones.
// checksInFlight: the most drawings checked at a time; with 1, one after the other. What the
// controls show afterwards does not depend on it.
void sweepHandler(Controls &controls, PathStyle style = NativePathStyle,
                  int checksInFlight = sweepChecksInFlight());

// The mismatch-click handler: selects the file-list entries that begin with the clicked name.
void mismatchClickHandler(Controls &controls);

} // namespace blattwart
