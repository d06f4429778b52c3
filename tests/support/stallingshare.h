// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace blattwart::test {

// A file server that stops answering: a FUSE view (bench/slowfs_counting.c) of a folder of its
// own, in which a read of a file whose name holds stallText does not return until release()
// (or the end of this object). The view is mounted while the object lives; where FUSE is not
// there (no /dev/fuse, no libfuse at build time, a mount refused) path() is empty and whyNot()
// says why, for a skip.
class StallingShare final {
public:
    explicit StallingShare(const QString &stallText);
    ~StallingShare();
    StallingShare(const StallingShare &) = delete;
    StallingShare &operator=(const StallingShare &) = delete;

    const QString &whyNot() const { return m_whyNot; }
    // The folder whose contents the view shows: files written here are seen in path().
    QString sourcePath() const { return m_dir.filePath(QStringLiteral("source")); }
    // The mounted view; empty when it could not be mounted.
    const QString &path() const { return m_path; }

    // Whether a read of a stalled file has begun to wait.
    bool isStalled() const;
    // Waits until one has, at most timeoutMs.
    bool waitUntilStalled(int timeoutMs = 20000) const;
    // Answers the stalled reads, and every later one at once.
    void release();

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_whyNot;
    pid_t m_server = -1;
};

} // namespace blattwart::test
