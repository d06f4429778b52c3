// SPDX-License-Identifier: MIT
#pragma once

#include <handlers/settingsstore.h>

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <memory>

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
// what the store writes itself (backslashes doubled) is read back unchanged.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    ~QSettingsStore() override;
    Q_DISABLE_COPY_MOVE(QSettingsStore)

    QString read(const QString &section, const QString &key, const QString &defaultValue) override;
    QString readProblem() const override { return m_readProblem; }
    // Writes through to the file at once: a failure shows only after the file was written.
    bool write(const QString &section, const QString &key, const QString &value) override;
    QString writeProblem() const override { return m_writeProblem; }
    QString location() const override;

private:
    void readOnce();
    QString whyNotWritten() const;

    QString m_file;
    bool m_readDone = false;
    QByteArray m_bytes; // the file as read at the start, for the values written by hand
    std::unique_ptr<QSettings> m_settings;
    QString m_readProblem;
    QString m_writeProblem;
};

} // namespace blattwart
