// SPDX-License-Identifier: MIT
#include "settingshome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace blattwart::test {

namespace {

// Set up once per program, before any test makes a QSettings; the variable's earlier value
// comes back when the program ends.
class TemporarySettingsHome final : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_dir->isValid());
        m_hadPrevious = qEnvironmentVariableIsSet(ConfigHomeVariable);
        m_previous = qgetenv(ConfigHomeVariable);
        m_path = QDir::toNativeSeparators(m_dir->path());
        qputenv(ConfigHomeVariable, QFile::encodeName(m_path));
    }
    void TearDown() override
    {
        if (m_hadPrevious)
            qputenv(ConfigHomeVariable, m_previous);
        else
            qunsetenv(ConfigHomeVariable);
        m_dir.reset();
    }
    QString path() const { return m_path; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

TemporarySettingsHome *const home = static_cast<TemporarySettingsHome *>(
    ::testing::AddGlobalTestEnvironment(new TemporarySettingsHome));

} // namespace

QString configHome()
{
    return home->path();
}

QString settingsFile()
{
    return configHome() + QDir::separator() + QStringLiteral("Morvanske.ini");
}

// The helpers name the file itself: the program's store finds it from the environment
// (XDG_CONFIG_HOME, APPDATA), which Qt alone does not ask on Windows.
void removeSettings()
{
    // Through QSettings, which keeps the files it read in a cache of its own.
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.clear();
    settings.sync();
}

QString storedSetting(const QString &key)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Optionen/") + key).toString();
}

void storeSetting(const QString &key, const QString &value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Optionen/") + key, value);
    settings.sync();
}

void keepSettingsIn(QProcessEnvironment &environment, const QString &folder)
{
    environment.insert(QString::fromLatin1(ConfigHomeVariable), QDir::toNativeSeparators(folder));
}

} // namespace blattwart::test
