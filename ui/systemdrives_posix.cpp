// The drives of a POSIX system: its mounted volumes, those a file manager shows offered.

#include "drivelist.h"
#include "volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace blattwart {

namespace {

QString userName()
{
    // The account's own name, as the media folders under /run/media are named.
    if (const passwd *account = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

QList<Drive> systemDrives()
{
    // Volumes whose statvfs failed are not valid; some pseudo mounts are not ready; a file
    // bind-mounted onto another file is no volume to open folders on. Each reading asks every
    // volume, so it is made only when the list is built or opened.
    // Mount paths are real paths; the home folder may be reached through a link (/home -> /var/home).
    const QString canonicalHome = QDir(QDir::homePath()).canonicalPath();
    const QString home = canonicalHome.isEmpty() ? QDir::homePath() : canonicalHome;
    const QString user = userName();
    QList<Drive> drives{{QStringLiteral("/"), QString(), true}};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        const MountedVolume mounted{root, QString::fromLocal8Bit(volume.fileSystemType()),
                                    QString::fromLocal8Bit(volume.device()), volume.name()};
        const Drive drive{root, mounted.label, isUserVolume(mounted, home, user)};
        const auto same = std::find_if(drives.begin(), drives.end(),
                                       [&root](const Drive &d) { return d.value == root; });
        if (same == drives.end())
            drives.append(drive);
        else if (same->label.isEmpty()) // "/" stands first; its label comes with its volume
            same->label = drive.label;
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive &a, const Drive &b) { return a.value < b.value; });
    return drives;
}

} // namespace blattwart
