// SPDX-License-Identifier: MIT
#include "qsettingsstore.h"
#include "qsettingsstorefile.h"

#include <engine/filenames.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace blattwart {

namespace detail {

QString tooLargeText()
{
    return QStringLiteral("größer als %1 KiB").arg(MaxSettingsFileSize / 1024);
}

} // namespace detail

namespace {

using detail::SettingsFileState;

QString entry(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// Where Qt keeps an INI file of the user's scope. On Windows that is %APPDATA% as the
// environment names it, as on Linux $XDG_CONFIG_HOME: Qt would ask the shell for the roaming
// profile folder, which is where %APPDATA% points at a normal logon.
QString userSettingsFile()
{
#ifdef Q_OS_WIN
    QString folder = qEnvironmentVariable("APPDATA");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/AppData/Roaming");
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
    return QDir::cleanPath(folder + QLatin1Char('/') + QString::fromUtf16(SettingsApplication)
                           + QStringLiteral(".ini"));
}

// Whether the raw text holds a backslash that the store's escaping never writes alone: it
// writes a backslash as "\\" and a quote as "\"", so any other one was written by a person
// (C:\Zeichnungen, \\server\share, C:\neu, where the escaping would read a line feed).
bool holdsLoneBackslash(const QString &raw)
{
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != QLatin1Char('\\'))
            continue;
        if (i + 1 < raw.size() && (raw.at(i + 1) == QLatin1Char('\\') || raw.at(i + 1) == QLatin1Char('"')))
            ++i;
        else
            return true;
    }
    return false;
}

QString withoutEnclosingQuotes(const QString &raw)
{
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"')) && raw.endsWith(QLatin1Char('"')))
        return raw.mid(1, raw.size() - 2);
    return raw;
}

// The raw text after "=" of the last line of key in section, blanks around it dropped; each
// line on its own (a person's "C:\" at a line's end is no continuation). Null when none.
std::optional<QString> rawValue(const QByteArray &bytes, const QString &section, const QString &key)
{
    std::optional<QString> found;
    QString current;
    for (QByteArrayView line : bytes.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            current = nameFromBytes(line.sliced(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (current != section || equals < 0 || line.startsWith(';'))
            continue;
        if (nameFromBytes(line.first(equals).trimmed()) == key)
            found = nameFromBytes(line.sliced(equals + 1).trimmed());
    }
    return found;
}

QString textOf(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QByteArray)
        return nameFromBytes(stored.toByteArray());
    return stored.toString();
}

bool holdsControlCharacter(const QString &value)
{
    return std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

QSettingsStore::QSettingsStore()
    : m_file(userSettingsFile())
{
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::location() const
{
    return QDir::toNativeSeparators(m_file); // C:\Users\... on Windows
}

void QSettingsStore::readOnce()
{
    if (m_readDone)
        return;
    m_readDone = true;
    const detail::SettingsFileContents contents = detail::readSettingsFile(m_file);
    if (!contents.problem.isEmpty()) {
        m_readProblem = contents.problem;
        return; // no QSettings: it would read the file itself
    }
    m_bytes = contents.bytes;
    m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);
}

QString QSettingsStore::read(const QString &section, const QString &key,
                             const QString &defaultValue)
{
    readOnce();
    if (!m_settings)
        return defaultValue;
    const std::optional<QString> raw = rawValue(m_bytes, section, key);
    // Values of the store's own types ("@ByteArray(...)") are never written by hand.
    if (raw && !raw->startsWith(QLatin1Char('@')) && holdsLoneBackslash(*raw))
        return withoutEnclosingQuotes(*raw);
    const QVariant stored = m_settings->value(entry(section, key));
    if (stored.isValid())
        return textOf(stored);
    // The escaping took the line into the one before it, which ended in a person's backslash.
    if (raw)
        return withoutEnclosingQuotes(*raw);
    return defaultValue;
}

bool QSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    m_writeProblem.clear();
    // Looked at anew: the file may have been replaced since the start.
    const SettingsFileState state = detail::inspectSettingsFile(m_file);
    if (state.kind == SettingsFileState::Kind::Other) {
        m_writeProblem = state.problem;
        return false;
    }
    // Not read, so not replaced: it may hold what the user wants to keep.
    if (state.kind == SettingsFileState::Kind::File && state.size > detail::MaxSettingsFileSize) {
        m_writeProblem = detail::tooLargeText();
        return false;
    }
    if (!m_settings) // the file was not there or could not be read at the start
        m_settings = std::make_unique<QSettings>(m_file, QSettings::IniFormat);

    // A folder whose name is no valid UTF-8 is kept by its bytes: as text, the file would hold
    // U+FFFD in their place, and the next start would look for a folder that is not there. So
    // is a name with a control character, whose escape ("\t") would read as a person's "\".
    if (holdsKeptBytes(value) || holdsControlCharacter(value))
        m_settings->setValue(entry(section, key), nameToBytes(value));
    else
        m_settings->setValue(entry(section, key), value);
    m_settings->sync();
    // status() keeps the first error met: a FormatError from reading a damaged file stays
    // although the file was written anew. Only an AccessError means the write failed.
    if (m_settings->status() != QSettings::AccessError)
        return true;
    m_writeProblem = whyNotWritten();
    return false;
}

// Qt tells only that the file could not be written; the folders and the file tell why.
QString QSettingsStore::whyNotWritten() const
{
    const QFileInfo file(m_file);
    const QFileInfo target(file.isSymLink() ? file.symLinkTarget() : m_file);
    // The lock file goes beside the path, the new file beside the link's target.
    for (const QString &folder : {file.absolutePath(), target.absolutePath()}) {
        const QFileInfo info(folder);
        if (!info.isDir())
            return QStringLiteral("der Ordner %1 fehlt und kann nicht angelegt werden")
                .arg(QDir::toNativeSeparators(folder));
        if (!detail::mayWrite(folder))
            return QStringLiteral("keine Schreibberechtigung im Ordner %1").arg(QDir::toNativeSeparators(folder));
    }
    if (target.exists() && !detail::mayWrite(target.absoluteFilePath()))
        return QStringLiteral("die Datei ist schreibgeschützt");
    return QStringLiteral("Schreibfehler");
}

} // namespace blattwart
