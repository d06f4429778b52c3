// SPDX-License-Identifier: MIT
#include "handlers.h"

#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <engine/orderedresults.h>

#include <utility>

namespace blattwart {

namespace {

struct FileCheck {
    CheckResult result;
    bool leadsNowhere = false; // asked only of a drawing that was not found: a link that leads nowhere
};

FileCheck checkFile(const QString &path, const QString &fileName, PathStyle style)
{
    FileCheck check;
    check.result = CheckDrawing(path, fileName, style);
    check.leadsNowhere = check.result.Verdict == CheckVerdict::Skipped && !leadsNowhereReason(path).isEmpty();
    return check;
}

// The check on a thread of its own, waited for through wait: a read that the file system does
// not answer holds that thread, not this one.
FileCheck checkFileAside(const QString &path, const QString &fileName, PathStyle style, ResultWait &wait)
{
    FileCheck checked;
    bool filled = false;
    OrderedResults::Options run;
    run.jobs = 2; // one worker: the check; this thread waits
    run.mostItems = 1;
    run.wait = &wait;
    OrderedResults::run<FileCheck>(
        run, [&](FileCheck &) { return !std::exchange(filled, true); },
        [&](FileCheck &check) { check = checkFile(path, fileName, style); },
        [&](FileCheck &check) {
            checked = std::move(check);
            return true;
        });
    return checked;
}

} // namespace

void fileClickHandler(Controls &controls, PathStyle style, ResultWait *wait)
{
    const QString folder = controls.dirPath();
    const QString fileName = controls.selectedFileName();
    // No entry selected, no drawing to check: the joined path would name the folder itself.
    if (fileName.isEmpty())
        return;

    const QString path = EntryPath(folder, fileName, style);
    // The base name comes from the bare file name; only the sweep takes it from the full path.
    const FileCheck check = wait ? checkFileAside(path, fileName, style, *wait) : checkFile(path, fileName, style);
    const CheckResult &result = check.result;

    switch (result.Verdict) {
    case CheckVerdict::Skipped:
        // A link that leads nowhere is there but cannot be read.
        if (check.leadsNowhere)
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
