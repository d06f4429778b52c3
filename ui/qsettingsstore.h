// SPDX-License-Identifier: MIT
#pragma once

#include <handlers/settingsstore.h>

#include <QString>

namespace blattwart {

// The store in an INI file of the user's scope, named after the application "Morvanske"
// ($XDG_CONFIG_HOME/Morvanske.ini on Linux, %APPDATA%\Morvanske.ini on Windows).
//
// It reads and writes only a regular file, or one that a link (a dotfile kept elsewhere) leads
// to: the link stays and its target is written. A device, a FIFO, a folder or a link to one of
// them in the file's place, and a file larger than any this program writes, are never read
// nor replaced; the defaults apply and readProblem() and writeProblem() say why. Nothing is
// touched before the first read or write.
//
// A value written by hand with single backslashes (dir1=C:\Zeichnungen) is read as it stands;
// what the store writes itself (backslashes doubled, as Qt's INI form has it) is read back
// unchanged. The file stays the user's: a write changes only the lines of its keys and keeps
// every other byte, the encoding included (ui/settingstext.h), and never makes the file
// larger than the store reads.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    ~QSettingsStore() override;
    Q_DISABLE_COPY_MOVE(QSettingsStore)

    QString read(const QString &section, const QString &key, const QString &defaultValue) override;
    QString readProblem() const override { return m_readProblem; }
    // Writes through to the file at once.
    bool write(const QString &section, const QString &key, const QString &value) override;
    // All in one write of the file, or nothing.
    bool writeAll(const QString &section, const QList<QPair<QString, QString>> &values) override;
    QString writeProblem() const override { return m_writeProblem; }
    QString location() const override;

private:
    void readOnce();
    QString whyNotWritten() const;

    QString m_file;
    bool m_readDone = false;
    QString m_text; // the file as read at the start
    QString m_readProblem;
    QString m_writeProblem;
};

} // namespace blattwart
