// SPDX-License-Identifier: MIT
#pragma once

#include <handlers/controls.h>

#include <QStringList>

namespace blattwart::test {

// Passes every operation on to another set of controls and notes its name, so that a test can
// see which controls a handler reads and writes, and in which order. Indexes are noted too.
// Not final: a test may change what one operation answers.
class RecordingControls : public Controls {
public:
    // inner is held by reference and must outlive this object. The log starts empty and nothing
    // here clears it, so a test interested in one step has to compare with the log's length before
    // that step.
    explicit RecordingControls(Controls &inner) : m_inner(inner) {}

    // The operations called so far, such as "fileEntry(2)" or "setStatus".
    const QStringList &log() const { return m_log; }

    // Every operation notes itself before it passes the call on, so the log follows the order in
    // which calls begin, and a call is in it even if inner does not return normally. Queries are
    // noted like changes: an extra read alters the log.
    QString dirPath() const override
    {
        note(QStringLiteral("dirPath"));
        return m_inner.dirPath();
    }
    // Only the name is noted, not the text: two calls with different folders leave two equal
    // entries, and the values have to be checked on inner.
    void setDirPath(const QString &folder) override
    {
        note(QStringLiteral("setDirPath"));
        m_inner.setDirPath(folder);
    }
    void setDirDrive(const QString &driveValue) override
    {
        note(QStringLiteral("setDirDrive"));
        m_inner.setDirDrive(driveValue);
    }
    QString driveValue() const override
    {
        note(QStringLiteral("driveValue"));
        return m_inner.driveValue();
    }
    void setDriveValue(const QString &text) override
    {
        note(QStringLiteral("setDriveValue"));
        m_inner.setDriveValue(text);
    }
    int fileCount() const override
    {
        note(QStringLiteral("fileCount"));
        return m_inner.fileCount();
    }
    // The index becomes part of the entry as given, before inner sees it: fileEntry(0) and then
    // fileEntry(1) leave two different entries, and an index out of range is noted too.
    QString fileEntry(int index) const override
    {
        note(QStringLiteral("fileEntry(%1)").arg(index));
        return m_inner.fileEntry(index);
    }
    QString selectedFileName() const override
    {
        note(QStringLiteral("selectedFileName"));
        return m_inner.selectedFileName();
    }
    void selectFile(int index) override
    {
        note(QStringLiteral("selectFile(%1)").arg(index));
        m_inner.selectFile(index);
    }
    // Noted whether inner accepts the folder or not; the log does not tell a false result from a
    // true one.
    bool setFileFolder(const QString &folder) override
    {
        note(QStringLiteral("setFileFolder"));
        return m_inner.setFileFolder(folder);
    }
    void clearMismatches() override
    {
        note(QStringLiteral("clearMismatches"));
        m_inner.clearMismatches();
    }
    // One entry per call, without the three strings, so counting these entries gives the number of
    // mismatches sent, not which drawings they were.
    void appendMismatch(const QString &name, const QString &drawingFile,
                        const QString &modelName) override
    {
        note(QStringLiteral("appendMismatch"));
        m_inner.appendMismatch(name, drawingFile, modelName);
    }
    void appendUnreadable(const QString &text, const QString &drawingFile,
                          const QString &reason) override
    {
        note(QStringLiteral("appendUnreadable"));
        m_inner.appendUnreadable(text, drawingFile, reason);
    }
    QString mismatchEntry(int index) const override
    {
        note(QStringLiteral("mismatchEntry(%1)").arg(index));
        return m_inner.mismatchEntry(index);
    }
    QString unreadableEntryFile(int index) const override
    {
        note(QStringLiteral("unreadableEntryFile(%1)").arg(index));
        return m_inner.unreadableEntryFile(index);
    }
    int selectedMismatchIndex() const override
    {
        note(QStringLiteral("selectedMismatchIndex"));
        return m_inner.selectedMismatchIndex();
    }
    void showMismatchList() override
    {
        note(QStringLiteral("showMismatchList"));
        m_inner.showMismatchList();
    }
    void showMismatchCaption() override
    {
        note(QStringLiteral("showMismatchCaption"));
        m_inner.showMismatchCaption();
    }
    void setModelName(const QString &text) override
    {
        note(QStringLiteral("setModelName"));
        m_inner.setModelName(text);
    }
    void setStatus(const QString &text) override
    {
        note(QStringLiteral("setStatus"));
        m_inner.setStatus(text);
    }
    void setCounter(const QString &text) override
    {
        note(QStringLiteral("setCounter"));
        m_inner.setCounter(text);
    }
    QString counter() const override
    {
        note(QStringLiteral("counter"));
        return m_inner.counter();
    }

private:
    // Const because the const queries call it as well. It is private, so an override in a derived
    // class leaves a trace only by calling this class's version of the operation.
    void note(const QString &operation) const { m_log.append(operation); }

    // Calls that inner makes on itself go past this object and are not noted.
    Controls &m_inner;
    // Mutable so that queries such as dirPath() can add to it while staying const, as the base
    // class demands.
    mutable QStringList m_log;
};

} // namespace blattwart::test
