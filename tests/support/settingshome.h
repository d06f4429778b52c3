// SPDX-License-Identifier: MIT
#pragma once

// Where the program's settings store lives while a test program runs: a temporary folder of the
// program's own, named by the variable the platform reads, set before the first test (QSettings
// reads the folder once per process) and given back when the program ends. Every test program
// links it, so that no test reads or writes the user's own settings.

#include <QProcessEnvironment>
#include <QString>

namespace blattwart::test {

// The variable that names the folder of the user's settings files.
#ifdef Q_OS_WIN
inline constexpr char ConfigHomeVariable[] = "APPDATA";
#else
inline constexpr char ConfigHomeVariable[] = "XDG_CONFIG_HOME";
#endif

QString configHome(); // the temporary folder, in the platform's own form
QString settingsFile(); // $XDG_CONFIG_HOME/Morvanske.ini, %APPDATA%\Morvanske.ini

void removeSettings();
QString storedSetting(const QString &key); // in group "Optionen"; empty when absent
void storeSetting(const QString &key, const QString &value);

// A program started with environment keeps its settings in folder.
void keepSettingsIn(QProcessEnvironment &environment, const QString &folder);

} // namespace blattwart::test
