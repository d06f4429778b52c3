#pragma once

#include "direxists.h"
#include "settingsstore.h"

#include <commands/controls.h>

#include <functional>

namespace blattwart {

// The load handler: restores the saved folder, when it still exists, and then the saved drive.
// The change handlers bring the other lists along, nested inside the sets.
void loadHandler(Controls &controls, SettingsStore &store, const DirProbe &dirExists = DirExists);

// The unload handler: saves the directory list's folder and the drive list's drive, then closes
// every window. A store that cannot be written is reported on standard error; the closing goes
// on all the same.
void unloadHandler(Controls &controls, SettingsStore &store,
                   const std::function<void()> &closeAllForms);

} // namespace blattwart
