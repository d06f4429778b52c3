// SPDX-License-Identifier: MIT
#include "handlers.h"

#include <engine/filenames.h>
#include <engine/text.h>

namespace blattwart {

void mismatchClickHandler(Controls &controls)
{
    const int selected = controls.selectedMismatchIndex();
    // A click without a selected entry names nothing; matching the empty text would select
    // every drawing in turn.
    if (selected < 0)
        return;

    // A drawing the sweep could not read stands for its own entry, the very version that failed.
    if (const QString file = controls.notCheckedEntryFile(selected); !file.isEmpty()) {
        const int count = controls.fileCount();
        for (int index = 0; index < count; ++index) {
            if (controls.fileEntry(index) == file) {
                controls.selectFile(index);
                return;
            }
        }
        return;
    }

    const QString name = upperCased(controls.mismatchEntry(selected));
    const int count = controls.fileCount();
    for (int index = 0; index < count; ++index) {
        // An entry shorter than the name is taken whole and so never matches. The entry is read
        // as it is shown, as the sweep read it for the base name it listed.
        if (upperCased(shownName(controls.fileEntry(index)).left(name.size())) == name)
            controls.selectFile(index); // each match replaces the last: the last one stays
    }
}

} // namespace blattwart
