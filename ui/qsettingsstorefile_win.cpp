// SPDX-License-Identifier: MIT
#include "qsettingsstorefile.h"

#include <QDir>
#include <QFileInfo>

// Windows keeps no FIFOs or devices among the files of a folder: what can stand in the file's
// place is a folder, or a link (a symbolic link, a junction) to a folder or to nothing.
namespace blattwart::detail {

SettingsFileState inspectSettingsFile(const QString &path)
{
    const QFileInfo own(path);
    if (own.isSymLink() || own.isJunction()) {
        const QFileInfo target(own.symLinkTarget());
        if (!target.exists())
            return {SettingsFileState::Kind::Other, 0, QStringLiteral("eine Verknüpfung, deren Ziel fehlt")};
        if (target.isDir())
            return {SettingsFileState::Kind::Other, 0, linkedToText(RegularFileRead::Kind::Folder)};
        if (!target.isFile())
            return {SettingsFileState::Kind::Other, 0, linkedToText(RegularFileRead::Kind::Other)};
        return {SettingsFileState::Kind::File, target.size(), {}};
    }
    if (!own.exists())
        return {};
    if (own.isDir())
        return {SettingsFileState::Kind::Other, 0, inPlaceText(RegularFileRead::Kind::Folder)};
    if (!own.isFile())
        return {SettingsFileState::Kind::Other, 0, inPlaceText(RegularFileRead::Kind::Other)};
    return {SettingsFileState::Kind::File, own.size(), {}};
}

QString userSettingsFolder()
{
    const QString folder = qEnvironmentVariable("APPDATA");
    return folder.isEmpty() ? QDir::homePath() + QStringLiteral("/AppData/Roaming") : folder;
}

bool mayWrite(const QString &path)
{
    return QFileInfo(path).isWritable();
}

} // namespace blattwart::detail
