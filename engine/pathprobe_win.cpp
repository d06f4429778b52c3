// SPDX-License-Identifier: MIT
#include "pathprobe.h"
#include "win32path.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace blattwart {

namespace {

// The attributes of Path, INVALID_FILE_ATTRIBUTES when it cannot be asked.
DWORD attributesOf(const QString &Path)
{
    // A NUL would cut the path short in the system call and probe another entry.
    if (Path.isEmpty() || Path.contains(QChar(0)))
        return INVALID_FILE_ATTRIBUTES;
    // No "insert a disk" dialog for an empty drive: the query just fails.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
    const DWORD attributes = GetFileAttributesW(detail::wide(detail::win32Path(Path)));
    SetThreadErrorMode(oldMode, nullptr);
    return attributes;
}

} // namespace

bool DirExists(const QString &Path)
{
    const DWORD attributes = attributesOf(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

PathProbe probePath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {PathKind::Missing, false, QStringLiteral("No such file or directory")};
    return {info.isDir() ? PathKind::Folder : PathKind::File, info.isFile(), {}};
}

QString folderOpenError(const QString &folder)
{
    return QDir(folder).isReadable() ? QString() : QStringLiteral("Permission denied");
}

ResolvedPath resolvePath(const QString &path)
{
    return {QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(path)))),
            {}};
}

QByteArray folderIdentity(const QString &folder)
{
    // Names ignore letter case on Windows.
    return QDir::cleanPath(QDir::fromNativeSeparators(folder)).toCaseFolded().toUtf8();
}

} // namespace blattwart
