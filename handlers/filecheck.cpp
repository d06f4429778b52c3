// SPDX-License-Identifier: MIT
#include "handlers.h"

#include <engine/drawingcheck.h>

namespace blattwart {

void fileClickHandler(Controls &controls, PathStyle style)
{
    const QString folder = controls.dirPath();
    const QString fileName = controls.selectedFileName();
    // No entry selected, no drawing to check: the joined path would name the folder itself.
    if (fileName.isEmpty())
        return;

    const QString path = DrawingPath(folder, fileName, style);
    // The base name comes from the bare file name; only the sweep takes it from the full path.
    const CheckResult result = CheckDrawing(path, fileName, style);

    switch (result.Verdict) {
    case CheckVerdict::Skipped:
        // A link that leads nowhere is there but cannot be read.
        if (EntryExists(path))
            break;
        // Gone since the list was filled: nothing of another drawing stays on screen.
        controls.setModelName(QString());
        controls.setStatus(QString());
        return;
    case CheckVerdict::Match:
        controls.setModelName(result.Candidate);
        controls.setStatus(QString::fromUtf16(MatchText));
        return;
    case CheckVerdict::Mismatch:
        controls.setModelName(result.Candidate);
        controls.setStatus(QString::fromUtf16(MismatchText));
        return;
    case CheckVerdict::Unreadable:
        break;
    }
    controls.setModelName(QString());
    controls.setStatus(QString::fromUtf16(DrawingUnreadableText));
}

} // namespace blattwart
