// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Which mounted volumes the drive list offers on POSIX systems: those a user's file manager
// shows, by GIO's rule, and not the dozens of system, snap, container and portal mounts.

namespace blattwart {

// One line of the system's mount table, as QStorageInfo gives it.
struct MountedVolume {
    QString mountPath;      // "/media/k/STICK"
    QString fileSystemType; // "ext4", "vfat", "cifs", "fuse.sshfs"
    QString device;         // "/dev/sdb1", "//server/share", "server:/export"
    QString label;          // the file system's label; empty when it has none
};

// Whether the drive list offers the volume. It does for "/", for the volume that holds the home
// folder and for mounts inside it, for mounts below /media/ and below /run/media/<user>/ (any
// user's for root), for mounts directly below /mnt (/mnt/NAME), and for network file systems
// (cifs, smb3, nfs, nfs4, sshfs and the other FUSE network mounts) wherever they are mounted.
// It does not for anything else: /boot, /snap, /var, /run outside /run/media, pseudo and
// container file systems, and mounts below a hidden folder (a name that starts with a dot).
bool isUserVolume(const MountedVolume &volume, const QString &homeFolder, const QString &userName);

// What the drive list shows for a volume: its mount path, with its label beside it in brackets
// where it has one ("/media/k/usb [STICK]").
QString volumeText(const QString &mountPath, const QString &label);

} // namespace blattwart
