// SPDX-License-Identifier: MIT
// blattwart-check over a folder of 1,000,000 empty drawings: it finishes, checks every one, and its
// memory grows with the names it lists, not with the results it writes. And down a chain of
// folders thousands deep: its memory grows with the depth, not with the depth times the path.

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
CheckRun runCheck(const QByteArray &folder, const QByteArray &output, const char *option = "--format=jsonl")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string binary = BLATTWART_CHECK_BINARY;
    std::string format = option;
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

// A chain of folders depth deep below folder, each named by 250 letters, with one drawing at the
// bottom; made and removed one level at a time relative to the last, as no whole path reaches it.
bool makeChain(const QByteArray &folder, int depth, const std::string &name)
{
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && fd >= 0; ++level) {
        const int next = ::mkdirat(fd, name.c_str(), 0755) == 0
            ? ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(fd);
        fd = next;
    }
    if (fd < 0)
        return false;
    // Its first line names the model "WELLE" at character 725: the drawing matches.
    std::string line(799, ' ');
    line.replace(724, 5, "WELLE");
    line += '\n';
    const int file = ::openat(fd, "welle.drw", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = file >= 0 && ::write(file, line.data(), line.size()) == ssize_t(line.size());
    if (file >= 0)
        ::close(file);
    ::close(fd);
    return written;
}

void removeChain(const QByteArray &folder, int depth, const std::string &name)
{
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int levels = 0;
    for (; levels < depth && fd >= 0; ++levels) {
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0)
            break;
        ::close(fd);
        fd = next;
    }
    ::unlinkat(fd, "welle.drw", 0);
    for (; levels > 0 && fd >= 0; --levels) {
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = parent;
        ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
    ::close(fd);
}

// 2,000 levels of 250-byte names: half a million characters of path. Every level's whole path
// held at once took about 1 GB; one name per level takes a few MB over the program's own.
TEST(DeepTree, IsGoneThroughInMemoryLinearInItsDepth)
{
    if (sanitized())
        GTEST_SKIP() << "the sanitizers' own memory would blur the bound";
    constexpr int Depth = 2000;
    const std::string name(250, 'd');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.filePath(QStringLiteral("tief")));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const bool made = makeChain(folder, Depth, name);
    const QByteArray output = QFile::encodeName(dir.filePath(QStringLiteral("results.jsonl")));
    const CheckRun run = made ? runCheck(folder, output, "-r") : CheckRun{};
    removeChain(folder, Depth, name);
    ASSERT_TRUE(made);

    EXPECT_EQ(run.exitStatus, 0); // the one drawing matches
    QFile results(QFile::decodeName(output));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    EXPECT_EQ(results.readAll(), QByteArray("1 file checked, 0 mismatches, 0 unreadable\n"));
    RecordProperty("peakKiB", std::to_string(run.peakKiB));
    EXPECT_GT(run.peakKiB, 0);
    EXPECT_LT(run.peakKiB, 64 * 1024) << "peak resident memory in KiB";
}

} // namespace
