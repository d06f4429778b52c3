// SPDX-License-Identifier: MIT
#pragma once

#include <engine/drawingfile.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The settings file: what lies at its path, on the platform's own calls
// (qsettingsstorefile_posix.cpp, _win.cpp), and its bytes read without ever blocking
// (qsettingsstorefile.cpp). The store leaves alone what is no regular file: a device, a FIFO or a
// folder in its place, or a link to one of them.
namespace blattwart::detail {

// Larger than any settings file this program writes could be: such a file is neither read nor
// replaced, so that a start and a closing never wait on it.
inline constexpr qint64 MaxSettingsFileSize = 64 * 1024;

struct SettingsFileState {
    enum class Kind {
        Missing, // nothing at the path: the store may create the file
        File,    // a regular file, or a link (a chain of links) to one
        Other,   // something the store must leave as it is; problem tells what
    };
    Kind kind = Kind::Missing;
    qint64 size = 0;  // File
    QString problem;  // Other: what is there, for the user ("ein Gerät, keine Datei")
};

// Looks at the path and, through links, at what they lead to; opens nothing.
SettingsFileState inspectSettingsFile(const QString &path);

struct SettingsFileContents {
    bool present = false; // there was a file to read
    QByteArray bytes;
    QString problem;      // why it was not read, for the user; empty when it was or was not there
};

// The file's bytes: only a regular file (or a link to one) of at most MaxSettingsFileSize bytes
// is read; a FIFO or device is opened without blocking and never read.
SettingsFileContents readSettingsFile(const QString &path);

// The folder of the user's own settings. On Windows that is %APPDATA% as the environment names
// it, as on Linux $XDG_CONFIG_HOME: Qt would ask the shell for the roaming profile folder,
// which is where %APPDATA% points at a normal logon.
QString userSettingsFolder();

// Whether this process may write the file or create files in the folder, by its own rights (on
// POSIX its effective user, as the write itself is judged).
bool mayWrite(const QString &path);

// The user's texts for what is found in place of the file.
QString tooLargeText();
QString refusedText(const QString &reason);             // "kein Zugriff (...)"
QString inPlaceText(RegularFileRead::Kind kind);        // "ein Ordner, keine Datei"
QString linkedToText(RegularFileRead::Kind kind);       // "eine Verknüpfung auf einen Ordner"

} // namespace blattwart::detail
