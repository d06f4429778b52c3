// SPDX-License-Identifier: MIT
#pragma once

#include <engine/pathstyle.h>

#include <QString>
#include <QStringList>

// The text rules that tie drive values and folder paths together, in both path styles. The
// navigation, the Qt drive and directory lists and the in-memory model of the controls all use
// them, so that they agree on which drive a text names.
//
// A drive value is what the drive list reports: "c:" (a label may follow the colon) in the
// Windows style, the volume's mount path ("/", "/media/usb") in the POSIX style. In the Windows
// style a network share that a folder lies on, "\\server\share", is a drive value too: the drive
// list lists it while a folder on it is open, so that every drive letter stays a change away.

namespace blattwart {

// The share that text lies on, "\\server\share" with the case of text, when text begins with
// "\\", a server name and a share name (Windows style); empty otherwise, and always in the POSIX
// style. "\\server" alone names no folder and so no share.
QString shareRoot(const QString &text, PathStyle style = NativePathStyle);

// The folder whose readability decides whether a drive can be used: the drive letter as given
// followed by ":\" (so "c:" gives "c:\"), the share followed by "\", or the mount path itself.
QString rootProbe(const QString &driveValue, PathStyle style = NativePathStyle);

// What the folder-change handler gives the drive list for a folder: its first three
// characters ("C:\" for any folder on drive C), its share for a folder on a network share, or
// the whole folder path, from which the drive list picks the volume that holds it.
QString driveTextOfFolder(const QString &folderPath, PathStyle style = NativePathStyle);

// The drive that a text names, as an index into driveValues, or -1 when none does. The text may
// be a drive value, a root or a whole folder path. Windows: the drive whose letter equals the
// text's first character, ignoring letter case, or for a text on a share that share, ignoring
// letter case. POSIX: the volume whose mount path is the longest prefix of the text ending at a
// separator (or at the text's end), so "/media/usb/x" lies on "/media/usb" and
// "/media/usbstick" on "/".
qsizetype findDrive(const QStringList &driveValues, const QString &text,
                    PathStyle style = NativePathStyle);

// Whether folderPath lies on the drive of driveValue. Windows: the same letter, or the same
// share, ignoring case. POSIX: the volume that holds the folder (see findDrive) is the one of
// driveValue.
bool folderIsOnDrive(const QStringList &driveValues, const QString &folderPath,
                     const QString &driveValue, PathStyle style = NativePathStyle);

// The folder that the directory list opens for a drive: its root as the list reports it ("C:\",
// the letter upper-cased; the share "\\server\share"), or the volume's mount path.
QString driveRootFolder(const QString &driveValue, PathStyle style = NativePathStyle);

} // namespace blattwart
