// SPDX-License-Identifier: MIT
#include "volumes.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace blattwart {

namespace {

// File systems that hold no user's files: the kernel's own, memory, containers and images of
// packages, and FUSE helpers of the desktop itself.
constexpr const char *SystemFileSystems[] = {
    "autofs",     "binfmt_misc", "bpf",          "cgroup",       "cgroup2",
    "configfs",   "debugfs",     "devfs",        "devpts",       "devtmpfs",
    "efivarfs",   "fusectl",     "hugetlbfs",    "mqueue",       "nfsd",
    "nsfs",       "overlay",     "proc",         "pstore",       "ramfs",
    "rootfs",     "rpc_pipefs",  "securityfs",   "selinuxfs",    "squashfs",
    "sysfs",      "tmpfs",       "tracefs",      "usbfs",        "fuse.gvfsd-fuse",
    "fuse.portal", "fuse.lxcfs", "fuse.snapfuse", "fuse.xdg-document-portal",
};

// File systems reached over the network: shown wherever they are mounted.
constexpr const char *NetworkFileSystems[] = {
    "cifs",          "smb3",          "smbfs",       "nfs",          "nfs4",
    "ncpfs",         "afs",           "ceph",        "glusterfs",    "davfs",
    "fuse.sshfs",    "fuse.rclone",   "fuse.smbnetfs", "fuse.curlftpfs", "fuse.s3fs",
    "fuse.gcsfuse",  "fuse.glusterfs", "fuse.ceph-fuse", "fuse.davfs2", "fuse.ftpfs",
    "fuse.httpdirfs", "fuse.webdavfs",
};

// Devices that name no disk: pseudo mounts.
constexpr const char *PseudoDevices[] = {"none", "sunrpc", "devpts", "nfsd"};

template <std::size_t N>
bool isAmong(const QString &value, const char *const (&set)[N])
{
    return std::any_of(std::begin(set), std::end(set),
                       [&value](const char *entry) { return value == QLatin1String(entry); });
}

// Whether path lies strictly below folder ("/media" holds "/media/usb", not "/mediax").
bool isBelow(const QString &path, const QString &folder)
{
    if (folder.isEmpty() || path.size() <= folder.size() || !path.startsWith(folder))
        return false;
    return folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/');
}

bool isInsideHiddenFolder(const QString &mountPath)
{
    const QStringList parts = mountPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::any_of(parts.begin(), parts.end(),
                       [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

} // namespace

bool isUserVolume(const MountedVolume &volume, const QString &homeFolder, const QString &userName)
{
    const QString &path = volume.mountPath;
    if (path == QLatin1String("/"))
        return true;
    if (!path.startsWith(QLatin1Char('/')) || isInsideHiddenFolder(path))
        return false;
    if (isAmong(volume.fileSystemType, SystemFileSystems) || isAmong(volume.device, PseudoDevices))
        return false;
    if (isAmong(volume.fileSystemType, NetworkFileSystems))
        return true;

    // The home folder's own volume when it is separate, and mounts inside the home folder. A
    // home folder that is the root itself, as some service accounts have, adds nothing.
    if (homeFolder != QLatin1String("/")
        && (path == homeFolder || isBelow(homeFolder, path) || isBelow(path, homeFolder)))
        return true;
    if (isBelow(path, QStringLiteral("/media")))
        return true;
    // Root sees every user's removable media.
    const QString runMedia = QStringLiteral("/run/media");
    if (userName == QLatin1String("root") ? isBelow(path, runMedia)
                                          : !userName.isEmpty()
                                                && isBelow(path, runMedia + QLatin1Char('/') + userName))
        return true;
    // /mnt/NAME, where administrators put shares: one level below /mnt, no deeper.
    return isBelow(path, QStringLiteral("/mnt")) && path.indexOf(QLatin1Char('/'), 5) < 0;
}

QString volumeText(const QString &mountPath, const QString &label)
{
    if (label.isEmpty())
        return mountPath;
    return mountPath + QStringLiteral(" [") + label + QLatin1Char(']');
}

} // namespace blattwart
