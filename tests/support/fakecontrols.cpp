// SPDX-License-Identifier: MIT
#include "fakecontrols.h"

#include <engine/folderlisting.h>
#include <handlers/drives.h>

#include <gtest/gtest.h>

#include <utility>

namespace blattwart::test {

FakeControls::FakeControls(PathStyle style, QStringList drives, const QString &startFolder)
    : m_style(style)
    , m_drives(std::move(drives))
    , m_lister([](const QString &folder) { return blattwart::listFolder(folder).drawings.toList(); })
{
    m_dirPath = startFolder;
    if (m_dirPath.isEmpty() && !m_drives.isEmpty())
        m_dirPath = driveRootFolder(m_drives.first(), m_style);
    listShareOf(m_dirPath);
    m_selectedDrive = findDrive(m_drives, driveTextOfFolder(m_dirPath, m_style), m_style);
    listFolder(m_dirPath);
}

void FakeControls::setDirPath(const QString &folder)
{
    // Ends the nesting when a handler sets the folder that is already there. The comparison is
    // exact, so a path that differs only in letter case counts as a change, in Windows style too.
    if (folder == m_dirPath)
        return;
    m_dirPath = folder;
    notify(Event::FolderChange);
}

void FakeControls::setDirDrive(const QString &driveValue)
{
    // A folder already on the drive stays as it is; only a real change of drive goes to the root.
    if (folderIsOnDrive(m_drives, m_dirPath, driveValue, m_style))
        return;
    setDirPath(driveRootFolder(driveValue, m_style));
}

QString FakeControls::driveValue() const
{
    return m_drives.value(m_selectedDrive);
}

void FakeControls::setDriveValue(const QString &text)
{
    m_driveTextHistory.append(text);
    // Has to come before the lookup, so that a share new to the list can be found.
    listShareOf(text);
    const qsizetype index = findDrive(m_drives, text, m_style);
    if (index < 0 || index == m_selectedDrive)
        return;
    m_selectedDrive = index;
    notify(Event::DriveChange);
}

void FakeControls::listShareOf(const QString &text)
{
    // As the drive list does: a folder on a network share lists its share as a drive.
    const QString share = shareRoot(text, m_style);
    // Appending at the end keeps the earlier indexes, and with them m_selectedDrive, valid.
    if (!share.isEmpty() && findDrive(m_drives, share, m_style) < 0)
        m_drives.append(share);
}

void FakeControls::selectFile(int index)
{
    // With three files, 2 is selected, while 3 and -1 both become -1. No event is raised, unlike
    // in userClicksFile.
    m_selectedFile = index >= 0 && index < m_files.size() ? index : -1;
}

bool FakeControls::setFileFolder(const QString &folder)
{
    m_fileFolderHistory.append(folder);
    // An unreadable folder still becomes the current one, with an empty list; the result alone
    // tells it from an empty folder.
    listFolder(folder);
    return !m_unreadableFolders.contains(folder);
}

void FakeControls::clearMismatches()
{
    // The four lists run in parallel, one element per entry, so they must be emptied together.
    m_mismatches.clear();
    m_mismatchDetails.clear();
    m_unreadableFiles.clear();
    m_reasons.clear();
    m_selectedMismatch = -1;
}

void FakeControls::setStatus(const QString &text)
{
    m_status = text;
    m_statusHistory.append(text);
}

void FakeControls::userPicksDrive(const QString &text)
{
    setDriveValue(text);
}

void FakeControls::userOpensFolder(const QString &folder)
{
    setDirPath(folder);
}

void FakeControls::userClicksFile(int index)
{
    if (index < 0 || index >= m_files.size()) {
        ADD_FAILURE() << "no file-list entry " << index;
        return;
    }
    // Set before the event, because a handler may ask for the selected name while it runs.
    m_selectedFile = index;
    notify(Event::FileClick);
}

void FakeControls::userPressesSweep()
{
    notify(Event::SweepClick);
}

void FakeControls::userClicksMismatch(int index)
{
    if (index < 0 || index >= m_mismatches.size()) {
        ADD_FAILURE() << "no mismatch-list entry " << index;
        return;
    }
    m_selectedMismatch = index;
    notify(Event::MismatchClick);
}

void FakeControls::runHandlers(PathStyle style, DirProbe dirExists)
{
    m_standIn = {};
    m_handlers = std::make_unique<Handlers>(
        *this, HandlerContext{style, std::move(dirExists), nullptr, {}, {}, {}, {}});
}

void FakeControls::runInstead(std::function<void(Event)> standIn)
{
    m_handlers.reset();
    m_standIn = std::move(standIn);
}

void FakeControls::setFileLister(FileLister lister)
{
    m_lister = std::move(lister);
    listFolder(m_fileFolder);
}

void FakeControls::setFileEntries(const QStringList &entries)
{
    m_files = entries;
    m_selectedFile = -1;
}

void FakeControls::clearLogs()
{
    m_log.clear();
    m_statusHistory.clear();
    m_fileFolderHistory.clear();
    m_driveTextHistory.clear();
}

void FakeControls::notify(Event event)
{
    // Logged before the depth rises: an outer event gets depth 0 and comes before the one it
    // causes, at depth 1.
    m_log.note(event, m_depth);
    ++m_depth;
    if (m_handlers)
        m_handlers->run(event);
    else if (m_standIn)
        m_standIn(event);
    --m_depth;
}

void FakeControls::listFolder(const QString &folder)
{
    m_fileFolder = folder;
    // An empty lister gives an empty list, since calling an empty std::function would throw.
    m_files = m_lister && !m_unreadableFolders.contains(folder) ? m_lister(folder) : QStringList();
    m_selectedFile = -1;
}

FakeDirProbe::FakeDirProbe(PathStyle style, QStringList readableFolders)
    : m_style(style)
    , m_folders(std::move(readableFolders))
{
}

bool FakeDirProbe::operator()(const QString &path)
{
    m_queries.append(path);
    const Qt::CaseSensitivity cs =
        m_style == PathStyle::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return m_folders.contains(path, cs);
}

std::function<bool(const QString &)> FakeDirProbe::probe()
{
    // Copies of the returned function share this object's folders and queries, so the object must
    // outlive them.
    return [this](const QString &path) { return (*this)(path); };
}

void FakeDirProbe::removeDrive(const QString &driveValue)
{
    const QStringList drive{driveValue};
    m_folders.removeIf([&](const QString &folder) {
        return folderIsOnDrive(drive, folder, driveValue, m_style);
    });
}

} // namespace blattwart::test
