// SPDX-License-Identifier: MIT
#include "handlers.h"

#include <engine/checktally.h>
#include <engine/drawingcheck.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>
#include <engine/orderedresults.h>

#include <QtGlobal>

#include <atomic>
#include <optional>
#include <vector>

namespace blattwart {

namespace {

// One entry of the file list on its way through the checks.
struct SweepCheck {
    QString entry;
    QString path;
    CheckResult result;
    QString leadsNowhere; // Skipped, but the listing's verdict is a link that leads nowhere: why
};

// An entry that the mismatch list names after the mismatches.
struct NotRead {
    QString entry;
    QString text;
    QString reason;
};

void checkEntry(SweepCheck &check, PathStyle style)
{
    // The full path is the base-name source here: a dot-file is named after its folder.
    check.result = CheckDrawing(check.path, check.path, style);
    if (check.result.Verdict == CheckVerdict::Skipped)
        check.leadsNowhere = leadsNowhereReason(check.path);
}

// A link that leads nowhere is there but cannot be read: the window lists it as not readable.
CheckVerdict shownVerdict(const SweepCheck &check)
{
    return check.leadsNowhere.isEmpty() ? check.result.Verdict : CheckVerdict::Unreadable;
}

NotRead notRead(const SweepCheck &check)
{
    const QString &reason = check.result.Reason;
    if (!check.leadsNowhere.isEmpty())
        return {check.entry, unreadableEntryText(check.entry),
                QStringLiteral("Verknüpfung ohne Ziel (") + check.leadsNowhere + QLatin1Char(')')};
    if (check.result.Verdict == CheckVerdict::Unreadable)
        return {check.entry, unreadableEntryText(check.entry), reason};
    return {check.entry, missingEntryText(check.entry), reason};
}

// The end of a sweep that went through checked entries of folder: the count and the entries not
// read, or, where the folder is gone, that.
void showSweepEnd(Controls &controls, int checked, const QString &folder, const TallyWithSideLists<NotRead> &tally,
                  const DirProbe &dirExists)
{
    // The count goes through the hidden counter label and the status line is built from its text.
    controls.setCounter(QString::number(checked));
    // Nothing found where the list had drawings, or no drawings at all: the folder itself may
    // be gone (deleted, unmounted). Then that is what the user is told, not a count.
    if ((tally.skipped > 0 || checked == 0) && !dirExists(folder)) {
        controls.setStatus(QString::fromUtf16(FolderUnreadableText));
        return;
    }
    for (const std::vector<NotRead> *entries : {&tally.unreadableEntries, &tally.skippedEntries}) {
        for (const NotRead &entry : *entries)
            controls.appendNotChecked(entry.text, entry.entry, entry.reason);
    }
    controls.setStatus(sweepSummaryText(controls.counter(), tally.unreadable, tally.skipped));
}

void warnThreadsRefused(int started, int wanted)
{
    static std::atomic<bool> warned = false;
    if (!warned.exchange(true))
        qWarning("The system refused to start threads for the folder sweep: it checks with %d of %d"
                 " threads.", qMax(started, 1), wanted);
}

} // namespace

QString unreadableEntryText(const QString &fileName)
{
    return QStringLiteral("Nicht lesbar: ") + shownName(fileName);
}

QString missingEntryText(const QString &fileName)
{
    return QStringLiteral("Nicht gefunden: ") + shownName(fileName);
}

void sweepHandler(Controls &controls, PathStyle style, int checksInFlight, const DirProbe &dirExists,
                  ResultWait *wait)
{
    controls.clearMismatches();
    controls.showMismatchCaption();
    controls.showMismatchList();

    // Read once: the list cannot change while the sweep runs. int, so that folders of more
    // than 32,767 drawings are counted right.
    const int count = controls.fileCount();
    int index = 0;
    QString folder;
    // The model-name box shows the candidate of the last drawing opened. It is set once, after
    // the checks: nothing repaints while the handler runs, and setting the window's text box
    // for each of 40,000 drawings takes several times as long as the whole sweep.
    std::optional<QString> lastModelName;
    TallyWithSideLists<NotRead> tally; // the side lists follow the mismatches

    // The controls are read and set on this thread only, the entries in the list's order; the
    // checks run side by side in between, and this thread takes their results in the same
    // order, so the list, the count and the model-name box end as one check after the other
    // leaves them. The handler returns only once every entry is done.
    OrderedResults::Options run;
    run.jobs = checksInFlight;
    run.mostItems = count;
    run.threadsRefused = warnThreadsRefused;
    run.wait = wait;
    const auto fill = [&](SweepCheck &check) {
        if (index == count)
            return false;
        folder = controls.dirPath();
        check.entry = controls.fileEntry(index++);
        check.path = EntryPath(folder, check.entry, style);
        return true;
    };
    const auto deliver = [&](const SweepCheck &check) {
        const CheckResult &result = check.result;
        if (result.Verdict == CheckVerdict::Match || result.Verdict == CheckVerdict::Mismatch)
            lastModelName = result.Candidate; // else nothing was read: the box stays as it is
        if (result.Verdict == CheckVerdict::Mismatch)
            controls.appendMismatch(result.BaseName, check.entry, result.Candidate);
        tally.count(shownVerdict(check), [&] { return notRead(check); });
        return true;
    };
    OrderedResults::run<SweepCheck>(run, fill, [style](SweepCheck &check) { checkEntry(check, style); }, deliver);
    if (lastModelName)
        controls.setModelName(*lastModelName);

    showSweepEnd(controls, index, count == 0 ? controls.dirPath() : folder, tally, dirExists);
}

} // namespace blattwart
