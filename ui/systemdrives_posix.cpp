// SPDX-License-Identifier: MIT
// The drives of a POSIX system: its mounted volumes, those a file manager shows offered, and
// the shares the desktops keep in their own mounts.

#include "drivelist.h"
#include "mounttable.h"
#include "volumes.h"

#include <engine/askwithin.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QUrl>

#include <algorithm>
#include <chrono>

#include <dirent.h>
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

// The names in a folder, as the folder itself lists them: no entry is asked for its type (in a
// folder of mounts that would ask each mount's server).
QStringList entryNames(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != QLatin1String(".") && name != QLatin1String(".."))
            names.append(name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

// Undoes the octal escapes of a mount table's field ("\040" a space, "\134" a backslash).
QString unescapedField(const QByteArray &field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            bytes.append(char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            bytes.append(field[i]);
        }
    }
    return QFile::decodeName(bytes);
}

// A network file system's mount or a FUSE mount: asking it may wait on a server or on a program.
bool isNotToBeAsked(const MountEntry &mount)
{
    if (mount.type.startsWith(QLatin1String("fuse")) && mount.type != QLatin1String("fuseblk"))
        return true;
    return !mount.device.startsWith(QLatin1String("/dev/"));
}

// The host of a kio-fuse server folder: "anna@server:445" is "server".
QString hostOf(const QString &serverFolder)
{
    QString host = serverFolder.mid(serverFolder.lastIndexOf(QLatin1Char('@')) + 1);
    const qsizetype port = host.lastIndexOf(QLatin1Char(':'));
    if (port > 0 && !host.startsWith(QLatin1Char('[')))
        host.truncate(port);
    return host;
}

QString shareLabel(const QString &share, const QString &server)
{
    return share + QStringLiteral(" auf ") + server;
}

// The shares of gvfs and kio-fuse, or where they did not come in time, the folders that hold them.
QList<Drive> desktopShares(const QList<MountEntry> &mounts, const QString &runtimeFolder,
                           int deadlineMs)
{
    // Whether gvfs has its folder there is read from the runtime folder's names alone.
    QStringList holders;
    if (!runtimeFolder.isEmpty() && entryNames(runtimeFolder).contains(QLatin1String("gvfs")))
        holders.append(runtimeFolder + QStringLiteral("/gvfs"));
    QStringList kioMounts;
    for (const MountEntry &mount : mounts) {
        if (mount.type == QLatin1String("fuse.kio-fuse"))
            kioMounts.append(mount.mountPath);
    }
    holders += kioMounts;
    if (holders.isEmpty())
        return {};
    const bool gvfs = holders.size() > kioMounts.size();
    std::function<QList<Drive>()> read = [gvfs, holders, kioMounts] {
        QList<Drive> shares = gvfs ? gvfsShares(holders.first()) : QList<Drive>();
        for (const QString &mount : kioMounts)
            shares += kioFuseShares(mount);
        return shares;
    };
    if (std::optional<QList<Drive>> shares =
            askWithin(std::chrono::milliseconds(deadlineMs), std::move(read)))
        return *shares;
    QList<Drive> byPath;
    for (const QString &holder : std::as_const(holders))
        byPath.append({holder, QString(), true});
    return byPath;
}

} // namespace

QList<MountEntry> parseMountInfo(const QByteArray &table)
{
    // "36 35 98:0 /root /mnt/x rw,noatime master:1 - ext4 /dev/sda1 rw": the mount point is the
    // fifth field; the type and the source follow the lone "-".
    QList<MountEntry> mounts;
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size())
            continue;
        mounts.append({unescapedField(fields.at(4)), unescapedField(fields.at(dash + 1)),
                       unescapedField(fields.at(dash + 2))});
    }
    return mounts;
}

QList<Drive> gvfsShares(const QString &gvfsFolder)
{
    QList<Drive> shares;
    const QString prefix = QStringLiteral("smb-share:");
    for (const QString &name : entryNames(gvfsFolder)) {
        if (!name.startsWith(prefix))
            continue;
        QString server;
        QString share;
        for (const QString &item : name.mid(prefix.size()).split(QLatin1Char(','))) {
            const qsizetype equals = item.indexOf(QLatin1Char('='));
            const QString key = item.left(equals);
            const QString value = QUrl::fromPercentEncoding(item.mid(equals + 1).toUtf8());
            if (equals <= 0)
                continue;
            if (key == QLatin1String("server"))
                server = value;
            else if (key == QLatin1String("share"))
                share = value;
        }
        if (!server.isEmpty() && !share.isEmpty())
            shares.append({gvfsFolder + QLatin1Char('/') + name, shareLabel(share, server), true});
    }
    return shares;
}

QList<Drive> kioFuseShares(const QString &kioFuseMount)
{
    QList<Drive> shares;
    const QString smb = kioFuseMount + QStringLiteral("/smb");
    for (const QString &server : entryNames(smb)) {
        const QString serverFolder = smb + QLatin1Char('/') + server;
        for (const QString &share : entryNames(serverFolder))
            shares.append({serverFolder + QLatin1Char('/') + share, shareLabel(share, hostOf(server)), true});
    }
    return shares;
}

QString userRuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QStringLiteral("/run/user/%1").arg(::getuid()) : runtime;
}

QList<Drive> drivesOfMounts(const QList<MountEntry> &mounts, const QString &runtimeFolder, bool ask,
                            int shareDeadlineMs)
{
    // Mount paths are real paths; the home folder may be reached through a link (/home -> /var/home).
    const QString home = canonicalHomeFolder();
    const QString user = userName();
    const QHash<QString, QString> labels = deviceLabels();
    QList<Drive> drives{{QStringLiteral("/"), QString(), true}};
    for (const MountEntry &mount : mounts) {
        const QString &root = mount.mountPath;
        if (mount.type == QLatin1String("rootfs") || isSystemTree(root))
            continue;
        MountedVolume volume{root, mount.type, mount.device, labels.value(mount.device)};
        if (ask && !isNotToBeAsked(mount)) {
            // A volume whose statvfs fails is not valid; some are not ready; a file bind-mounted
            // onto another file is no volume to open folders on.
            const QStorageInfo asked(root);
            if (!asked.isValid() || !asked.isReady() || asked.rootPath() != root || !QFileInfo(root).isDir())
                continue;
            if (!asked.name().isEmpty())
                volume.label = asked.name();
        }
        addDrive(drives, {root, volume.label, isUserVolume(volume, home, user)});
    }
    if (ask) {
        for (const Drive &share : desktopShares(mounts, runtimeFolder, shareDeadlineMs))
            addDrive(drives, share);
    }
    sortDrives(drives);
    return drives;
}

namespace {

QList<MountEntry> systemMounts()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return parseMountInfo(table.readAll());
}

} // namespace

QList<Drive> systemDrivesUnasked()
{
    // Read from the mount table alone: not one request goes to a mounted volume.
    return drivesOfMounts(systemMounts(), QString(), false);
}

QList<Drive> systemDrives()
{
    // Each reading asks the local volumes, so it is made only when the list is built or opened.
    return drivesOfMounts(systemMounts(), userRuntimeFolder(), true);
}

} // namespace blattwart
