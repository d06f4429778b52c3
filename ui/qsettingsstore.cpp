// SPDX-License-Identifier: MIT
#include "qsettingsstore.h"
#include "qsettingsstorefile.h"
#include "settingstext.h"

#include <engine/filenames.h>

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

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

// Where Qt keeps an INI file of the user's scope.
QString userSettingsFile()
{
    const QString folder = detail::userSettingsFolder();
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

// The program's own lock beside the file, as earlier versions take it (through Qt's settings):
// held only while the file is written. A lock that no running program holds, or an empty one
// that a program killed at the wrong moment left, is taken over after a second.
constexpr int StaleLockMilliseconds = 1000;
constexpr int LockWaitMilliseconds = 1500;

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
        return;
    }
    m_text = settingstext::decode(contents.bytes).text;
}

QString QSettingsStore::read(const QString &section, const QString &key,
                             const QString &defaultValue)
{
    readOnce();
    const std::optional<QString> raw = settingstext::rawValue(m_text, section, key);
    if (!raw)
        return defaultValue;
    // Values of the store's own types ("@ByteArray(...)") are never written by hand.
    if (!raw->startsWith(QLatin1Char('@')) && holdsLoneBackslash(*raw))
        return withoutEnclosingQuotes(*raw);
    return settingstext::unescapedValue(*raw).value_or(defaultValue);
}

bool QSettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    return writeAll(section, {{key, value}});
}

bool QSettingsStore::writeAll(const QString &section, const QList<QPair<QString, QString>> &values)
{
    m_writeProblem.clear();
    // Looked at anew: the file may have been replaced or edited since the start, and what the
    // user wrote in it meanwhile is kept.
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
    QDir().mkpath(QFileInfo(m_file).absolutePath());

    const QString lockPath = m_file + QStringLiteral(".lock");
    const SettingsFileState lockState = detail::inspectSettingsFile(lockPath);
    if (lockState.kind == SettingsFileState::Kind::Other) { // a FIFO would hold the lock's read
        m_writeProblem = QStringLiteral("die Sperrdatei %1 ist %2")
                             .arg(QDir::toNativeSeparators(lockPath), lockState.problem);
        return false;
    }
    QLockFile lock(lockPath);
    lock.setStaleLockTime(StaleLockMilliseconds);
    if (!lock.tryLock(LockWaitMilliseconds)) {
        m_writeProblem = lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("die Datei ist von einem anderen Programm gesperrt (%1)").arg(QDir::toNativeSeparators(lockPath))
            : whyNotWritten();
        return false;
    }

    const detail::SettingsFileContents contents = detail::readSettingsFile(m_file);
    if (!contents.problem.isEmpty()) {
        m_writeProblem = contents.problem;
        return false;
    }
    settingstext::Document document = settingstext::decode(contents.bytes);
    document.text = settingstext::withValues(document.text, section, values);
    // A value the file's code page has no character for: the file goes over to UTF-8 with its
    // mark, which every editor reads and which keeps each of the user's characters.
    if (!settingstext::canEncode(document.text, document.encoding))
        document.encoding = settingstext::Encoding::Utf8Bom;
    const QByteArray bytes = settingstext::encode(document);
    // Never a file that the next start would refuse: nothing is written, neither value.
    if (bytes.size() > detail::MaxSettingsFileSize) {
        m_writeProblem = QStringLiteral("mit den neuen Werten wäre die Datei ") + detail::tooLargeText();
        return false;
    }

    // Through a new file beside the target, renamed into its place; a link stays a link.
    QSaveFile file(m_file);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        m_writeProblem = whyNotWritten();
        return false;
    }
    return true;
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
