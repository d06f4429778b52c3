// SPDX-License-Identifier: MIT
#pragma once

#include "eventlog.h"

#include <handlers/controls.h>
#include <handlers/handlers.h>
#include <engine/pathstyle.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace blattwart::test {

// The window's controls in memory, with the event rules of the real widgets: a notification
// only on a real change, delivered at once and nested inside the set that caused it. Give it
// runHandlers() to run the program's own handlers through Handlers::run, as the window does,
// or runInstead() to run a test's own; without either a notification runs nothing.
//
// Every notification is logged in an EventLog ("Drive1.Change", ">Dir1.Change", ...).
class FakeControls final : public Controls {
public:
    using FileLister = std::function<QStringList(const QString &folder)>;

    // drives: the drive list's values in its order (Windows style "c:", a label may follow the
    // colon; POSIX style mount paths). The three lists start on startFolder, or on the first
    // drive's root when it is empty, and agree as the window's lists do at creation.
    FakeControls(PathStyle style, QStringList drives, const QString &startFolder = {});

    // Dir1
    QString dirPath() const override { return m_dirPath; }
    void setDirPath(const QString &folder) override;
    void setDirDrive(const QString &driveValue) override;

    // Drive1: a text that names no drive of the list leaves the selection as it is; a text on a
    // network share (Windows style) lists its share after the drives, as the drive list does.
    QString driveValue() const override;
    void setDriveValue(const QString &text) override;

    // File1: an index out of range selects nothing.
    int fileCount() const override { return int(m_files.size()); }
    QString fileEntry(int index) const override { return m_files.value(index); }
    QString selectedFileName() const override { return m_files.value(m_selectedFile); }
    void selectFile(int index) override;
    bool setFileFolder(const QString &folder) override;

    // List1 and Label2
    void clearMismatches() override;
    void appendMismatch(const QString &name, const QString &drawingFile,
                        const QString &modelName) override
    {
        m_mismatches.append(name);
        m_mismatchDetails.append({drawingFile, modelName});
        m_unreadableFiles.append(QString());
        m_reasons.append(QString());
    }
    void appendNotChecked(const QString &text, const QString &drawingFile,
                          const QString &reason) override
    {
        m_mismatches.append(text);
        m_mismatchDetails.append({drawingFile, QString()});
        m_unreadableFiles.append(drawingFile);
        m_reasons.append(reason);
    }
    QString mismatchEntry(int index) const override { return m_mismatches.value(index); }
    QString notCheckedEntryFile(int index) const override { return m_unreadableFiles.value(index); }
    int selectedMismatchIndex() const override { return m_selectedMismatch; }
    void showMismatchList() override { m_mismatchListVisible = true; }
    void showMismatchCaption() override { m_mismatchCaptionVisible = true; }

    // Text1, lblStatus, StrOut
    void setModelName(const QString &text) override { m_modelName = text; }
    void setStatus(const QString &text) override;
    void setCounter(const QString &text) override { m_counter = text; }
    QString counter() const override { return m_counter; }

    // What the user does.
    void userPicksDrive(const QString &text); // selects the drive that text names
    void userOpensFolder(const QString &folder);
    void userClicksFile(int index);     // selects the entry and raises click, also when selected
    void userPressesSweep();
    void userClicksMismatch(int index); // selects the entry and raises click

    // Wiring: the program's handlers (with no settings store: the load and unload events run
    // nothing), or a test's stand-in for them.
    void runHandlers(PathStyle style = NativePathStyle, DirProbe dirExists = DirExists);
    void runInstead(std::function<void(Event)> standIn);

    // Set-up. The file list lists a folder through the engine's listFolder, as the window's
    // does, unless a test gives another lister (a Windows-style folder cannot be listed on
    // POSIX); giving one lists the current folder again. setFileEntries replaces the entries directly: none selected, no click.
    void setFileLister(FileLister lister);
    // folder cannot be read: the file list lists nothing there and says so.
    void makeUnreadable(const QString &folder) { m_unreadableFolders.append(folder); }
    void setFileEntries(const QStringList &entries);

    // State.
    PathStyle style() const { return m_style; }
    const QStringList &drives() const { return m_drives; }
    int selectedDriveIndex() const { return int(m_selectedDrive); }
    const QString &fileFolder() const { return m_fileFolder; }
    const QStringList &fileEntries() const { return m_files; }
    int selectedFileIndex() const { return m_selectedFile; }
    const QStringList &mismatches() const { return m_mismatches; }
    // Each entry's drawing file name and model name, as the sweep gave them.
    // For the drawings not read, the model name is empty.
    const QList<std::pair<QString, QString>> &mismatchDetails() const { return m_mismatchDetails; }
    // Each entry's reason: why the drawing was not read; empty for a mismatch.
    const QStringList &mismatchReasons() const { return m_reasons; }
    bool mismatchListVisible() const { return m_mismatchListVisible; }
    bool mismatchCaptionVisible() const { return m_mismatchCaptionVisible; }
    const QString &modelName() const { return m_modelName; }
    const QString &status() const { return m_status; }

    // Logs: notifications; every text set into the status line; every folder given to the
    // file list; every text given to the drive list by setDriveValue or userPicksDrive.
    // clearLogs() empties them all and keeps the state.
    const QStringList &notifications() const { return m_log.entries(); }
    const QStringList &statusHistory() const { return m_statusHistory; }
    const QStringList &fileFolderHistory() const { return m_fileFolderHistory; }
    const QStringList &driveTextHistory() const { return m_driveTextHistory; }
    void clearLogs();

private:
    void notify(Event event);
    void listShareOf(const QString &text);
    void listFolder(const QString &folder);

    PathStyle m_style;
    QStringList m_drives;
    qsizetype m_selectedDrive = -1;
    QString m_dirPath;
    FileLister m_lister;
    QString m_fileFolder;
    QStringList m_files;
    int m_selectedFile = -1;
    QStringList m_mismatches;
    QStringList m_unreadableFolders;
    QList<std::pair<QString, QString>> m_mismatchDetails;
    QStringList m_unreadableFiles;
    QStringList m_reasons;
    int m_selectedMismatch = -1;
    bool m_mismatchListVisible = false;
    bool m_mismatchCaptionVisible = false;
    QString m_modelName;
    QString m_status = QStringLiteral("Status");
    QString m_counter = QStringLiteral("Counter");

    std::unique_ptr<Handlers> m_handlers;
    std::function<void(Event)> m_standIn;
    int m_depth = 0;
    EventLog m_log;
    QStringList m_statusHistory;
    QStringList m_fileFolderHistory;
    QStringList m_driveTextHistory;
};

// A folder probe over a set of folders that can be read, for drives that exist only in a test
// (Windows style on any machine). Windows style ignores letter case, as the file system does.
// It records every path it is asked about.
class FakeDirProbe final {
public:
    FakeDirProbe(PathStyle style, QStringList readableFolders);

    bool operator()(const QString &path);
    // The probe to hand to the navigation; it refers to this object.
    std::function<bool(const QString &)> probe();

    void addFolder(const QString &folder) { m_folders.append(folder); }
    // The medium is gone: no folder on the drive of driveValue can be read any more.
    void removeDrive(const QString &driveValue);

    const QStringList &queries() const { return m_queries; }

private:
    PathStyle m_style;
    QStringList m_folders;
    QStringList m_queries;
};

} // namespace blattwart::test
