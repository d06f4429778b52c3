// SPDX-License-Identifier: MIT
// The drives of a POSIX system: its mounted volumes, those a file manager shows offered.

#include "drivelist.h"
#include "volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <algorithm>
#include <cstdio>

#include <mntent.h>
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

// The home folder as mount paths give it: a real path (/home may be a link to /var/home).
QString canonicalHomeFolder()
{
    const QString canonicalHome = QDir(QDir::homePath()).canonicalPath();
    return canonicalHome.isEmpty() ? QDir::homePath() : canonicalHome;
}

// "/" first; every other path once, its label taken where the first had none; by mount path.
void addDrive(QList<Drive> &drives, const Drive &drive)
{
    const auto same = std::find_if(drives.begin(), drives.end(),
                                   [&drive](const Drive &d) { return d.value == drive.value; });
    if (same == drives.end())
        drives.append(drive);
    else if (same->label.isEmpty()) // "/" stands first; its label comes with its volume
        same->label = drive.label;
}

void sortDrives(QList<Drive> &drives)
{
    std::sort(drives.begin(), drives.end(),
              [](const Drive &a, const Drive &b) { return a.value < b.value; });
}

// The labels of the block devices, as the system names them in /dev/disk/by-label: the
// device's real path to its label, with the "\x20" escapes of the names undone.
QHash<QString, QString> deviceLabels()
{
    QHash<QString, QString> labels;
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo &link : byLabel.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QByteArray name = QFile::encodeName(link.fileName());
        QByteArray label;
        for (qsizetype i = 0; i < name.size(); ++i) {
            bool ok = false;
            const int code = i + 3 < name.size() && name[i] == '\\' && name[i + 1] == 'x'
                ? name.mid(i + 2, 2).toInt(&ok, 16) : 0;
            if (ok) {
                label.append(char(code));
                i += 3;
            } else {
                label.append(name[i]);
            }
        }
        labels.insert(link.canonicalFilePath(), QString::fromUtf8(label));
    }
    return labels;
}

// Mounts that are no volume of their own to a user: the kernel's and the system's runtime trees.
bool isSystemTree(const QString &mountPath)
{
    for (const char *tree : {"/dev", "/proc", "/sys", "/var/run/", "/var/lock/"}) {
        if (mountPath.startsWith(QLatin1String(tree)))
            return true;
    }
    return false;
}

} // namespace

QList<Drive> systemDrivesUnasked()
{
    // Read from the mount table alone: not one request goes to a mounted volume.
    const QString home = canonicalHomeFolder();
    const QString user = userName();
    const QHash<QString, QString> labels = deviceLabels();
    QList<Drive> drives{{QStringLiteral("/"), QString(), true}};
    std::FILE *table = ::setmntent("/proc/self/mounts", "r");
    if (!table)
        return drives;
    mntent entry {};
    char buffer[4096];
    while (::getmntent_r(table, &entry, buffer, sizeof buffer)) {
        const QString root = QFile::decodeName(entry.mnt_dir);
        const QString type = QString::fromLocal8Bit(entry.mnt_type);
        if (type == QLatin1String("rootfs") || isSystemTree(root))
            continue;
        const QString device = QString::fromLocal8Bit(entry.mnt_fsname);
        const MountedVolume mounted{root, type, device, labels.value(device)};
        addDrive(drives, {root, mounted.label, isUserVolume(mounted, home, user)});
    }
    ::endmntent(table);
    sortDrives(drives);
    return drives;
}

QList<Drive> systemDrives()
{
    // Volumes whose statvfs failed are not valid; some pseudo mounts are not ready; a file
    // bind-mounted onto another file is no volume to open folders on. Each reading asks every
    // volume, so it is made only when the list is built or opened.
    // Mount paths are real paths; the home folder may be reached through a link (/home -> /var/home).
    const QString home = canonicalHomeFolder();
    const QString user = userName();
    QList<Drive> drives{{QStringLiteral("/"), QString(), true}};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        const MountedVolume mounted{root, QString::fromLocal8Bit(volume.fileSystemType()),
                                    QString::fromLocal8Bit(volume.device()), volume.name()};
        addDrive(drives, {root, mounted.label, isUserVolume(mounted, home, user)});
    }
    sortDrives(drives);
    return drives;
}

} // namespace blattwart
