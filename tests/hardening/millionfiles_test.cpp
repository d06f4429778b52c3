// SPDX-License-Identifier: MIT
// blattwart-check over a folder of 1,000,000 empty drawings: it finishes, checks every one, and its
// memory grows with the names it lists, not with the results it writes.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int DrawingCount = 1'000'000;
// 28 MiB were measured for 100,000 drawings, about 200 MiB for 1,000,000: the names. Keeping
// the results as well would add well over 100 MiB of JSON lines.
constexpr long PeakLimitKiB = 256 * 1024;

bool sanitized()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

struct CheckRun {
    int exitStatus = -1;
    long peakKiB = 0;
};

// Runs blattwart-check with its output counted into a file and returns its exit status and peak
// resident memory.
CheckRun runCheck(const QByteArray &folder, const QByteArray &output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string binary = BLATTWART_CHECK_BINARY;
    std::string format = "--format=jsonl";
    std::string progress = "--no-progress";
    std::string path = folder.toStdString();
    char *argv[] = {binary.data(), format.data(), progress.data(), path.data(), nullptr};
    // The same few malloc arenas on every machine, however many processors it has and so
    // however many threads check: the bound is about the program's data, not the allocator's.
    std::string arenas = "MALLOC_ARENA_MAX=4";
    char *envp[] = {arenas.data(), nullptr};
    pid_t child = -1;
    CheckRun run;
    if (posix_spawn(&child, binary.c_str(), &actions, nullptr, argv, envp) == 0) {
        int status = 0;
        rusage usage {};
        if (::wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
            run.exitStatus = WEXITSTATUS(status);
            run.peakKiB = usage.ru_maxrss;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

qint64 countLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    QByteArray block;
    while (!(block = file.read(1 << 20)).isEmpty())
        lines += block.count('\n');
    return lines;
}

TEST(MillionDrawings, CheckedWithinTheMemoryBound)
{
    if (sanitized())
        GTEST_SKIP() << "the sanitizers' own memory would blur the bound";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("drawings")));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // A tmpfs makes a million files quickly where root may mount one; otherwise the disk serves.
    const bool mounted = ::geteuid() == 0
        && ::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=1g,nr_inodes=1100000") == 0;

    for (int i = 0; i < DrawingCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s/part%07d.drw", folder.constData(), i);
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }

    const QByteArray output = QFile::encodeName(dir.filePath(QStringLiteral("results.jsonl")));
    const CheckRun run = runCheck(folder, output);
    if (mounted)
        ::umount2(folder.constData(), MNT_DETACH);

    EXPECT_EQ(run.exitStatus, 1); // every empty drawing is a mismatch
    EXPECT_EQ(countLines(QFile::decodeName(output)), DrawingCount);
    EXPECT_GT(run.peakKiB, 0);
    RecordProperty("peakKiB", std::to_string(run.peakKiB));
    EXPECT_LT(run.peakKiB, PeakLimitKiB) << "peak resident memory in KiB";
}

} // namespace
