// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace blattwart {

// The per-user store of the two saved values, as the load and unload handlers see it: text
// values addressed by section and key within the program's application entry. The window keeps
// them in an INI file (ui/qsettingsstore.h); the tests keep them in memory.
class SettingsStore {
public:
    SettingsStore() = default;
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The stored text, or defaultValue when the key holds none or the store cannot be read.
    virtual QString read(const QString &section, const QString &key,
                         const QString &defaultValue) = 0;
    // Why the stored values could not be read, in German for the user ("ein Gerät, keine
    // Datei"); empty when they could, or when nothing is stored yet. Known after the first read.
    virtual QString readProblem() const = 0;
    // Stores the text, replacing an earlier one. False when it could not be stored; then
    // writeProblem() tells why, in German for the user.
    virtual bool write(const QString &section, const QString &key, const QString &value) = 0;
    virtual QString writeProblem() const = 0;
    // Stores the (key, text) pairs of section as one change where the store can: all of them
    // or, when it fails, none. A store that cannot writes each in turn, the others also after
    // one failed. False when any could not be stored; then writeProblem() tells why.
    virtual bool writeAll(const QString &section, const QList<QPair<QString, QString>> &values)
    {
        bool all = true;
        for (const auto &[key, value] : values)
            all = write(section, key, value) && all;
        return all;
    }
    // Where the values live, for messages.
    virtual QString location() const = 0;
};

inline constexpr char16_t SettingsApplication[] = u"Morvanske";
inline constexpr char16_t SettingsSection[] = u"Optionen";
inline constexpr char16_t FolderKey[] = u"dir1";
inline constexpr char16_t DriveKey[] = u"drive1";
inline constexpr char16_t DefaultFolder[] = u"C:\\";
inline constexpr char16_t DefaultDrive[] = u"C:";

// The first line of the message at closing when they could not be saved.
inline constexpr char16_t SettingsNotSavedText[] = u"Die Einstellungen konnten nicht gespeichert werden.";

} // namespace blattwart
