// SPDX-License-Identifier: MIT
#pragma once

#include "drivelist.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The mounted volumes of a POSIX system as the drive list takes them: from the kernel's mount
// table itself (which lists every file system, also those that report no blocks, as FUSE
// network mounts do), and the shares the desktops keep in their own FUSE mounts.

namespace blattwart {

// One mount of the kernel's table.
struct MountEntry {
    QString mountPath; // "/media/k/STICK"
    QString type;      // "ext4", "fuse.smbnetfs"
    QString device;    // "/dev/sdb1", "smbnetfs"
};

// The mounts of a table in the format of /proc/self/mountinfo, with the octal escapes of the
// paths undone ("\040" a space); lines that are not one are left out.
QList<MountEntry> parseMountInfo(const QByteArray &table);

// The SMB shares GNOME's gvfs has mounted for the user, as it names them in its folder of
// mounts ($XDG_RUNTIME_DIR/gvfs/smb-share:server=S,share=X): one offered drive each, labelled
// "X auf S". Only the folder's names are read: no share is asked.
QList<Drive> gvfsShares(const QString &gvfsFolder);
// The SMB shares below a mount of KDE's kio-fuse (<mount>/smb/<server>/<share>), each an
// offered drive labelled "X auf S". Reads the names of the share folders, which kio-fuse may
// ask the server for.
QList<Drive> kioFuseShares(const QString &kioFuseMount);

// The drives of mounts, as systemDrives() and systemDrivesUnasked() give them from the system's
// table: "/" first, then by path; each mount listed once, offered as isUserVolume says. Asked
// (ask true): a volume on a block device is kept only when it can be read, with its file
// system's label; a network or FUSE mount is never asked, but listed by its path; and the
// shares of gvfs (in runtimeFolder/gvfs) and of kio-fuse are added, read on a thread of their
// own for at most shareDeadlineMs: where they do not come in time, the folder that holds them
// is listed instead, offered, so that the user can still reach them. Unasked: the table alone.
QList<Drive> drivesOfMounts(const QList<MountEntry> &mounts, const QString &runtimeFolder, bool ask,
                            int shareDeadlineMs = 1000);

// The folder of the user's runtime files: $XDG_RUNTIME_DIR, else /run/user/<uid>.
QString userRuntimeFolder();

} // namespace blattwart
