/*
 * Packs the handler calls into closures that hold the controls' address and copies of the path
 * style, so no handler runs until its event is called.
 */
#include "formevents.h"

#include "navigation.h"

#include <commands/checkcommands.h>

#include <utility>

namespace blattwart {

ControlEvents formEvents(Controls &controls, PathStyle style, DirProbe dirExists)
{
    Controls *c = &controls;
    ControlEvents events;
    // Only this handler takes the probe, so the closure owns it; dirExists is moved from after
    // this.
    events.driveChange = [c, style, probe = std::move(dirExists)] {
        driveChangeHandler(*c, style, probe);
    };
    events.folderChange = [c, style] { folderChangeHandler(*c, style); };
    events.fileClick = [c, style] { fileClickHandler(*c, style); };
    events.sweepClick = [c, style] { sweepHandler(*c, style); };
    events.mismatchClick = [c] { mismatchClickHandler(*c); };
    return events;
}

} // namespace blattwart
