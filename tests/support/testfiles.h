// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace blattwart::test {

// The drive of the root folder as the drive list gives it: "/" on POSIX, "c:" on Windows.
QString rootDrive();

// A folder below base in the platform's own form, as the directory list gives it.
QString nativeFolder(const QString &base, const QString &relative);

// Writes bytes to path (creating or replacing the file); fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);

// Whether the path names something the file system can tell the length of (links followed), as
// blattwart-check probes a PATH (engine/pathprobe.h).
bool isThere(const QString &path);

// Hides the entry at path as a leading dot hides it on POSIX: on Windows a dot hides nothing,
// the hidden attribute does (Wine gives it to such names itself; Windows does not).
void hideLikeADotName(const QString &path);

#ifdef Q_OS_WIN
// The file or folder held open for the lifetime of this object as another program may hold it:
// without sharing it, so that nobody else can open it or list it (it must exist).
class LockedFile final {
public:
    explicit LockedFile(const QString &path);
    ~LockedFile();
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    bool isLocked() const;

private:
    void *m_handle;
};
#else
// The command to put in front of a program's own so that it runs as the unprivileged user and
// group nobody, with no other groups (setpriv); empty where setpriv is not installed. Only root
// may use it.
QStringList asNobodyCommand();

// A copy of a program (one of the build tree's) for the unprivileged user of asNobodyCommand()
// to run, in a folder of its own that this user can enter. The build tree may lie below a
// folder that it cannot enter (a clone in root's home folder, or in a 0700 folder of mktemp -d);
// the temporary folders lie where QDir::tempPath() says. The folder and the copy go with it.
class ProgramForNobody final {
public:
    explicit ProgramForNobody(const QString &program);
    ProgramForNobody(const ProgramForNobody &) = delete;
    ProgramForNobody &operator=(const ProgramForNobody &) = delete;

    // The copy; empty when the user cannot run it even so, and whyNot() says why (for a skip).
    const QString &path() const { return m_path; }
    const QString &whyNot() const { return m_whyNot; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_whyNot;
};

// While it lives, a process that runs as root acts as the unprivileged user and group nobody
// (its effective ids only, so that it can change back), for permissions to apply to it; any
// other process stays as it is and has them applied anyway.
class ActingUnprivileged final {
public:
    ActingUnprivileged();
    ~ActingUnprivileged();
    ActingUnprivileged(const ActingUnprivileged &) = delete;
    ActingUnprivileged &operator=(const ActingUnprivileged &) = delete;

    bool ok() const { return m_ok; } // false: root could not become nobody

private:
    bool m_wasRoot = false;
    bool m_ok = true;
};
#endif

} // namespace blattwart::test
