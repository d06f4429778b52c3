#pragma once

#include <handlers/settingsstore.h>

#include <QSettings>
#include <QString>

namespace blattwart {

// The store in an INI file of the user's scope, named after the application "Morvanske"
// ($XDG_CONFIG_HOME/Morvanske.ini on Linux, %APPDATA%\Morvanske.ini on Windows).
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    Q_DISABLE_COPY_MOVE(QSettingsStore)

    QString read(const QString &section, const QString &key, const QString &defaultValue) override;
    // Writes through to the file at once: a failure shows only after the file was written.
    bool write(const QString &section, const QString &key, const QString &value) override;
    QString location() const override;

private:
    QSettings m_settings;
};

} // namespace blattwart
