// SPDX-License-Identifier: MIT
#pragma once

#include <handlers/controls.h>

#include <QString>

namespace blattwart::test {

// Passes every operation on to another set of controls. A test derives from it to change what
// one operation does (a drawing deleted as its entry is read), and then looks at the screen of
// the inner controls.
class ForwardingControls : public Controls {
public:
    // Keeps a reference and takes no ownership: inner must outlive this object.
    explicit ForwardingControls(Controls &inner) : m_inner(inner) {}

    QString dirPath() const override
    {
        return m_inner.dirPath();
    }
    // An event that this call raises runs inside the inner controls. Handlers built on those, as
    // FakeControls::runHandlers builds them, call the inner object directly and pass by the
    // overrides of a derived class.
    void setDirPath(const QString &folder) override
    {
        m_inner.setDirPath(folder);
    }
    void setDirDrive(const QString &driveValue) override
    {
        m_inner.setDirDrive(driveValue);
    }
    QString driveValue() const override
    {
        return m_inner.driveValue();
    }
    void setDriveValue(const QString &text) override
    {
        m_inner.setDriveValue(text);
    }
    // Nothing is cached here, so a change to the inner list shows at the next call.
    int fileCount() const override
    {
        return m_inner.fileCount();
    }
    // The index goes on unchecked, and the inner controls decide what one out of range gives;
    // FakeControls answers with an empty string.
    QString fileEntry(int index) const override
    {
        return m_inner.fileEntry(index);
    }
    QString selectedFileName() const override
    {
        return m_inner.selectedFileName();
    }
    void selectFile(int index) override
    {
        m_inner.selectFile(index);
    }
    // The result has to be handed back: with FakeControls, false is the sign that the folder
    // cannot be read.
    bool setFileFolder(const QString &folder) override
    {
        return m_inner.setFileFolder(folder);
    }
    void clearMismatches() override
    {
        m_inner.clearMismatches();
    }
    void appendMismatch(const QString &name, const QString &drawingFile,
                        const QString &modelName) override
    {
        m_inner.appendMismatch(name, drawingFile, modelName);
    }
    void appendNotChecked(const QString &text, const QString &drawingFile,
                          const QString &reason) override
    {
        m_inner.appendNotChecked(text, drawingFile, reason);
    }
    QString mismatchEntry(int index) const override
    {
        return m_inner.mismatchEntry(index);
    }
    // With FakeControls, an entry from appendMismatch gives an empty string here and one from
    // appendNotChecked gives its drawing file.
    QString notCheckedEntryFile(int index) const override
    {
        return m_inner.notCheckedEntryFile(index);
    }
    int selectedMismatchIndex() const override
    {
        return m_inner.selectedMismatchIndex();
    }
    void showMismatchList() override
    {
        m_inner.showMismatchList();
    }
    void showMismatchCaption() override
    {
        m_inner.showMismatchCaption();
    }
    void setModelName(const QString &text) override
    {
        m_inner.setModelName(text);
    }
    void setStatus(const QString &text) override
    {
        m_inner.setStatus(text);
    }
    void setCounter(const QString &text) override
    {
        m_inner.setCounter(text);
    }
    QString counter() const override
    {
        return m_inner.counter();
    }

private:
    // The only state of this class. What is set through it can be read from the inner object at
    // once.
    Controls &m_inner;
};

} // namespace blattwart::test
