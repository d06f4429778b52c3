#include "handlers.h"

#include <engine/drawingcheck.h>

namespace blattwart {

void sweepHandler(Controls &controls, PathStyle style)
{
    controls.clearMismatches();
    controls.showMismatchCaption();
    controls.showMismatchList();

    // Read once: the list cannot change while the sweep runs. int, so that folders of more
    // than 32,767 drawings are counted right.
    const int count = controls.fileCount();
    int unreadable = 0;
    int index = 0;
    for (; index < count; ++index) {
        const QString folder = controls.dirPath();
        const QString entry = controls.fileEntry(index);
        const QString path = DrawingPath(folder, entry, style);
        // The full path is the base-name source here: a dot-file is named after its folder.
        const CheckResult result = CheckDrawing(path, path, style);
        switch (result.Verdict) {
        case CheckVerdict::Skipped:
            break;
        case CheckVerdict::Unreadable:
            ++unreadable; // nothing was read, so the model-name box stays as it is
            break;
        case CheckVerdict::Match:
            controls.setModelName(result.Candidate);
            break;
        case CheckVerdict::Mismatch:
            controls.setModelName(result.Candidate);
            controls.appendMismatch(result.BaseName, entry, result.Candidate);
            break;
        }
    }

    // The count goes through the hidden counter label and the status line is built from its text.
    controls.setCounter(QString::number(index));
    QString status = controls.counter() + QStringLiteral(" files checked");
    if (unreadable > 0)
        status += QStringLiteral(", ") + QString::number(unreadable) + QStringLiteral(" nicht lesbar");
    controls.setStatus(status);
}

} // namespace blattwart
