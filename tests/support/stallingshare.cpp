// SPDX-License-Identifier: MIT
#include "stallingshare.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a FUSE server as a separate process that shows the folder source as the folder share, and
// talks to it through files in one temporary folder. The constructor hands over the names of those
// files and returns once share is mounted or a reason stands in m_whyNot. After that the file
// stalled tells that a read waits, and the file release lets the reads go. The destructor releases
// first and then ends the server.
extern char **environ; // for posix_spawn

namespace blattwart::test {

namespace {

// A mounted folder lies on another device than the folder above it, so differing st_dev values
// mean that the view is up. A failing stat counts as not mounted.
bool isMountedOn(const QByteArray &mountPoint)
{
    struct stat mounted {};
    struct stat parent {};
    const QByteArray above = mountPoint + "/..";
    return ::stat(mountPoint.constData(), &mounted) == 0 && ::stat(above.constData(), &parent) == 0
        && mounted.st_dev != parent.st_dev;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

} // namespace

StallingShare::StallingShare(const QString &stallText)
{
#ifndef BLATTWART_SLOWFS
    Q_UNUSED(stallText);
    m_whyNot = QStringLiteral("libfuse 3 was not there at build time (scripts/deps test installs it)");
#else
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        m_whyNot = QStringLiteral("no /dev/fuse on this machine");
        return;
    }
    if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir(QStringLiteral("source"))
        || !QDir(m_dir.path()).mkdir(QStringLiteral("share"))) {
        m_whyNot = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray mountPoint = QFile::encodeName(m_dir.filePath(QStringLiteral("share")));
    const QByteArray program = BLATTWART_SLOWFS;
    const QByteArray source = QFile::encodeName(sourcePath());
    const QByteArray counts = QFile::encodeName(m_dir.filePath(QStringLiteral("counts")));
    const QByteArray log = QFile::encodeName(m_dir.filePath(QStringLiteral("server.log")));
    std::vector<QByteArray> environment;
    // The server gets a copy of this environment with three variables added; the test's own
    // environment stays as it is.
    for (char **each = environ; *each; ++each)
        environment.emplace_back(*each);
    environment.push_back("SLOWFS_STALL=" + stallText.toUtf8());
    environment.push_back("SLOWFS_RELEASE=" + QFile::encodeName(m_dir.filePath(QStringLiteral("release"))));
    environment.push_back("SLOWFS_STALLED=" + QFile::encodeName(m_dir.filePath(QStringLiteral("stalled"))));
    std::vector<char *> envp;
    // These pointers reach into the byte arrays of environment, which must not change between here
    // and the spawn.
    for (QByteArray &each : environment)
        envp.push_back(each.data());
    envp.push_back(nullptr);
    const char *argv[] = {program.constData(), source.constData(), mountPoint.constData(), "0",
                          counts.constData(), "-f", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error follows standard output into the log; done before the line above, it would
    // still go to the old output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = ::posix_spawn(&m_server, program.constData(), &actions, nullptr,
                                      const_cast<char *const *>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so strerror takes it from there and not from
    // errno.
    if (spawned != 0) {
        m_server = -1;
        m_whyNot = QStringLiteral("the FUSE server does not start: ") + QString::fromLocal8Bit(std::strerror(spawned));
        return;
    }
    for (int attempt = 0; attempt < 1000; ++attempt) { // 10 s, against a hang
        if (isMountedOn(mountPoint)) {
            m_path = QFile::decodeName(mountPoint);
            return;
        }
        int status = 0;
        // A server that has ended is reaped here. Back at -1, m_server keeps the destructor from
        // signalling a process id that may belong to another process by then.
        if (::waitpid(m_server, &status, WNOHANG) == m_server) {
            m_server = -1;
            m_whyNot = QStringLiteral("FUSE cannot be mounted here: ")
                + QString::fromLocal8Bit(fileBytes(QFile::decodeName(log)));
            return;
        }
        ::usleep(10000);
    }
    m_whyNot = QStringLiteral("the FUSE view was not mounted within 10 s");
#endif
}

StallingShare::~StallingShare()
{
    release();
    // The guard matters: kill with -1 would signal every process that this one may signal.
    if (m_server > 0) {
        ::kill(m_server, SIGTERM);
        int status = 0;
        ::waitpid(m_server, &status, 0);
    }
    const QByteArray mountPoint = QFile::encodeName(m_dir.filePath(QStringLiteral("share")));
    // A view still mounted after the server's end is detached, even while in use, before m_dir
    // removes its tree.
    if (!m_path.isEmpty() && isMountedOn(mountPoint))
        ::umount2(mountPoint.constData(), MNT_DETACH);
}

bool StallingShare::isStalled() const
{
    return QFile::exists(m_dir.filePath(QStringLiteral("stalled")));
}

bool StallingShare::waitUntilStalled(int timeoutMs) const
{
    // Looks every 10 ms, so 20000 means up to 2000 looks; with 0 it returns false without looking.
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        if (isStalled())
            return true;
        ::usleep(10000);
    }
    return false;
}

void StallingShare::release()
{
    if (!m_dir.isValid())
        return;
    QFile release(m_dir.filePath(QStringLiteral("release")));
    // The file's existence is the signal, so a second call, such as the destructor's, changes
    // nothing.
    if (!release.exists())
        release.open(QIODevice::WriteOnly);
}

} // namespace blattwart::test
