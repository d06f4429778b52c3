#include "qsettingsstore.h"

namespace blattwart {

namespace {

QString entry(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QSettingsStore::QSettingsStore()
    : m_settings(QSettings::IniFormat, QSettings::UserScope,
                 QString::fromUtf16(SettingsApplication), QString())
{
}

QString QSettingsStore::read(const QString &section, const QString &key,
                             const QString &defaultValue)
{
    return m_settings.value(entry(section, key), defaultValue).toString();
}

bool QSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    m_settings.setValue(entry(section, key), value);
    m_settings.sync();
    // status() keeps the first error met: a FormatError from reading a damaged file stays
    // although the file was written anew. Only an AccessError means the write failed.
    return m_settings.status() != QSettings::AccessError;
}

} // namespace blattwart
