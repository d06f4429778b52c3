// SPDX-License-Identifier: MIT
#include "qsettingsstorefile.h"

#include <QFile>
#include <QFileInfo>

// Windows keeps no FIFOs or devices among the files of a folder: what can stand in the file's
// place is a folder, or a link (a symbolic link, a junction) to a folder or to nothing.
namespace blattwart::detail {

SettingsFileState inspectSettingsFile(const QString &path)
{
    const QFileInfo own(path);
    // Links are sorted out first because exists() follows them: one with a missing target would
    // otherwise pass below as Missing, and the store would take the place for free. Junctions need
    // their own question, as isSymLink() does not report them.
    if (own.isSymLink() || own.isJunction()) {
        const QFileInfo target(own.symLinkTarget());
        if (!target.exists())
            return {SettingsFileState::Kind::Other, 0, QStringLiteral("eine Verknüpfung, deren Ziel fehlt")};
        if (target.isDir())
            return {SettingsFileState::Kind::Other, 0, QStringLiteral("eine Verknüpfung auf einen Ordner")};
        if (!target.isFile())
            return {SettingsFileState::Kind::Other, 0, QStringLiteral("eine Verknüpfung auf keine gewöhnliche Datei")};
        // The size is the target's, since that is what the limit in readSettingsFile() and in the
        // store's write() is meant for.
        return {SettingsFileState::Kind::File, target.size(), {}};
    }
    if (!own.exists())
        return {};
    if (own.isDir())
        return {SettingsFileState::Kind::Other, 0, QStringLiteral("ein Ordner, keine Datei")};
    if (!own.isFile())
        return {SettingsFileState::Kind::Other, 0, QStringLiteral("keine gewöhnliche Datei")};
    return {SettingsFileState::Kind::File, own.size(), {}};
}

SettingsFileContents readSettingsFile(const QString &path)
{
    SettingsFileContents contents;
    const SettingsFileState state = inspectSettingsFile(path);
    if (state.kind == SettingsFileState::Kind::Missing)
        return contents;
    // From here on a file counts as present even when it is refused; problem then says why and
    // bytes stays empty.
    contents.present = true;
    if (state.kind == SettingsFileState::Kind::Other) {
        contents.problem = state.problem;
        return contents;
    }
    // Refuses by the size found in the look, before the file is opened at all.
    if (state.size > MaxSettingsFileSize) {
        contents.problem = tooLargeText();
        return contents;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        contents.problem = QStringLiteral("kein Zugriff (") + file.errorString() + QLatin1Char(')');
        return contents;
    }
    // Asking for 65537 bytes, one more than allowed, shows a file that grew since the look without
    // reading all of it.
    const QByteArray bytes = file.read(MaxSettingsFileSize + 1);
    if (bytes.size() > MaxSettingsFileSize)
        contents.problem = tooLargeText();
    else
        contents.bytes = bytes;
    return contents;
}

bool mayWrite(const QString &path)
{
    return QFileInfo(path).isWritable();
}

} // namespace blattwart::detail
