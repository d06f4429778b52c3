#pragma once

#include "controls.h"

#include <engine/pathstyle.h>

namespace blattwart {

// The file-click handler: checks the selected drawing and shows its model name and verdict.
void fileClickHandler(Controls &controls, PathStyle style = NativePathStyle);

// The sweep handler: checks every drawing of the file list and lists the mismatching ones.
void sweepHandler(Controls &controls, PathStyle style = NativePathStyle);

// The mismatch-click handler: selects the file-list entries that begin with the clicked name.
void mismatchClickHandler(Controls &controls);

} // namespace blattwart
