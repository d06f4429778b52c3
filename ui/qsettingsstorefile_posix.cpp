// SPDX-License-Identifier: MIT
#include "qsettingsstorefile.h"

#include <engine/filekind_posix.h>
#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace blattwart::detail {

namespace {

SettingsFileState other(QString problem)
{
    return {SettingsFileState::Kind::Other, 0, std::move(problem)};
}

} // namespace

// lstat sees the entry itself and stat what a whole chain of links ends at; both are needed to
// word the problem as a link's and still judge the target.
SettingsFileState inspectSettingsFile(const QString &path)
{
    const QByteArray native = nameToBytes(path);
    struct stat own {};
    if (::lstat(native.constData(), &own) != 0) {
        // Only this error counts as Missing, where the store may create a file. Another one, such
        // as a folder that may not be searched, gives Other, so that the store leaves the path
        // alone.
        if (errno == ENOENT)
            return {};
        return other(refusedText(systemErrorText(errno)));
    }
    struct stat target = own;
    if (S_ISLNK(own.st_mode)) {
        if (::stat(native.constData(), &target) != 0) {
            // The link itself was found above, so this is a dangling link and not Missing.
            if (errno == ENOENT)
                return other(QStringLiteral("eine Verknüpfung, deren Ziel fehlt"));
            if (errno == ELOOP)
                return other(QStringLiteral("eine Verknüpfung im Kreis"));
            return other(refusedText(systemErrorText(errno)));
        }
        if (!S_ISREG(target.st_mode))
            return other(linkedToText(fileKindOf(target.st_mode)));
    } else if (!S_ISREG(own.st_mode)) {
        return other(inPlaceText(fileKindOf(own.st_mode)));
    }
    // For a link this is the target's size, not the length of the path the link holds.
    return {SettingsFileState::Kind::File, qint64(target.st_size), {}};
}

QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool mayWrite(const QString &path)
{
    return ::faccessat(AT_FDCWD, nameToBytes(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace blattwart::detail
