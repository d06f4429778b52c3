#pragma once

#include "direxists.h"

#include <commands/controls.h>
#include <engine/pathstyle.h>

namespace blattwart {

// The window's five control events wired to their handlers: drive and folder change to the
// navigation, the file click, the sweep button and the mismatch click to the check commands.
// The real window and the tests use this one wiring. The events refer to controls, which must
// outlive them.
ControlEvents formEvents(Controls &controls, PathStyle style = NativePathStyle,
                         DirProbe dirExists = DirExists);

} // namespace blattwart
