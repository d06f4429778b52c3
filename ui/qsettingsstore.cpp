#include "qsettingsstore.h"

#include <engine/filenames.h>

#include <QDir>

namespace blattwart {

namespace {

QString entry(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// The INI format, with the user's files where the platform keeps them. On Windows that is
// %APPDATA% as the environment names it, as on Linux $XDG_CONFIG_HOME: Qt would ask the shell
// for the roaming profile folder, which is where %APPDATA% points at a normal logon.
QSettings::Format userIniFormat()
{
#ifdef Q_OS_WIN
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, appData);
#endif
    return QSettings::IniFormat;
}

} // namespace

QSettingsStore::QSettingsStore()
    : m_settings(userIniFormat(), QSettings::UserScope, QString::fromUtf16(SettingsApplication),
                 QString())
{
}

QString QSettingsStore::location() const
{
    return QDir::toNativeSeparators(m_settings.fileName()); // C:\Users\... on Windows
}

QString QSettingsStore::read(const QString &section, const QString &key,
                             const QString &defaultValue)
{
    const QVariant stored = m_settings.value(entry(section, key), defaultValue);
    if (stored.typeId() == QMetaType::QByteArray)
        return nameFromBytes(stored.toByteArray());
    return stored.toString();
}

bool QSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    // A folder whose name is no valid UTF-8 is kept by its bytes: as text, the file would hold
    // U+FFFD in their place, and the next start would look for a folder that is not there.
    if (holdsKeptBytes(value))
        m_settings.setValue(entry(section, key), nameToBytes(value));
    else
        m_settings.setValue(entry(section, key), value);
    m_settings.sync();
    // status() keeps the first error met: a FormatError from reading a damaged file stays
    // although the file was written anew. Only an AccessError means the write failed.
    return m_settings.status() != QSettings::AccessError;
}

} // namespace blattwart
