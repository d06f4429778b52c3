// SPDX-License-Identifier: MIT
/* slowfs_counting: slowfs (the slow file server of the benchmarks) with a count of the requests it
 * answers, by kind, written to the file COUNTS at unmount.
 *
 *   slowfs_counting SOURCE MOUNTPOINT DELAY_US COUNTS [-f]
 *
 * What follows is slowfs as it stands, with a counter in each operation, and a server that stops
 * answering: with SLOWFS_STALL=TEXT a read of a file, or a listing of a folder, whose path holds
 * TEXT does not return until
 * the file SLOWFS_RELEASE exists (then it is answered as any other) or the file system is
 * unmounted (EIO). When such a read begins to wait, the file SLOWFS_STALLED is made, so that a
 * test knows its client is held. -f: stays in the foreground (the tests end it by its PID).
 *
 * slowfs: a read-only FUSE view of a folder that answers every request after a fixed delay, as a file
 * server across a network does. Requests are served by several threads, so requests that a client sends
 * side by side overlap their delays, as they do on a real share.
 *
 *   slowfs SOURCE MOUNTPOINT [DELAY_US]      (default 1000 us; unmount with fusermount3 -u MOUNTPOINT)
 *
 * The kernel caches neither names nor attributes nor contents (timeouts 0, direct_io), so every lookup,
 * open, read and listing of a client pays the delay. Build: see build.sh beside this file. */
#define FUSE_USE_VERSION 31
#include <fuse.h>
#include <fuse_lowlevel.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <stdatomic.h>

enum { op_getattr, op_readlink, op_readdir, op_open, op_read, op_release, op_statfs, op_count };
static const char *const op_names[op_count] = {"getattr", "readlink", "readdir", "open", "read", "release", "statfs"};
static atomic_long op_calls[op_count];
static const char *counts_file;

static void write_counts(void)
{
    FILE *f = fopen(counts_file, "w");
    if (!f)
        return;
    long total = 0;
    for (int i = 0; i < op_count; ++i) {
        fprintf(f, "%s %ld\n", op_names[i], atomic_load(&op_calls[i]));
        total += atomic_load(&op_calls[i]);
    }
    fprintf(f, "total %ld\n", total);
    fclose(f);
}

static void count(int op)
{
    atomic_fetch_add(&op_calls[op], 1);
}

static char source[PATH_MAX];
static long delay_us = 1000;
static const char *stall_text;
static const char *release_file;
static const char *stalled_file;

/* A read of a stalled path waits until it is released or the file system ends; 0 once released. */
static int stall_if_asked(const char *path)
{
    if (!stall_text || !*stall_text || !strstr(path, stall_text))
        return 0;
    if (stalled_file) {
        int fd = open(stalled_file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd != -1)
            close(fd);
    }
    struct fuse_session *session = fuse_get_session(fuse_get_context()->fuse);
    while (!release_file || access(release_file, F_OK) != 0) {
        if (fuse_session_exited(session))
            return -EIO;
        struct timespec t = {0, 20 * 1000 * 1000};
        nanosleep(&t, NULL);
    }
    return 0;
}

static void wait_round_trip(void)
{
    struct timespec t = {delay_us / 1000000, (delay_us % 1000000) * 1000};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

static void real_path(char out[PATH_MAX], const char *path)
{
    snprintf(out, PATH_MAX, "%s%s", source, path);
}

static void *slow_init(struct fuse_conn_info *conn, struct fuse_config *cfg)
{
    (void)conn;
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    cfg->direct_io = 1;
    cfg->use_ino = 1;
    return NULL;
}

static int slow_getattr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    count(op_getattr);
    (void)fi;
    char p[PATH_MAX];
    real_path(p, path);
    wait_round_trip();
    return lstat(p, st) == -1 ? -errno : 0;
}

static int slow_readlink(const char *path, char *buf, size_t size)
{
    count(op_readlink);
    char p[PATH_MAX];
    real_path(p, path);
    wait_round_trip();
    ssize_t n = readlink(p, buf, size - 1);
    if (n == -1)
        return -errno;
    buf[n] = '\0';
    return 0;
}

static int slow_readdir(const char *path, void *buf, fuse_fill_dir_t fill, off_t off,
                        struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    count(op_readdir);
    (void)off, (void)fi, (void)flags;
    int stalled = stall_if_asked(path);
    if (stalled)
        return stalled;
    char p[PATH_MAX];
    real_path(p, path);
    wait_round_trip();
    DIR *d = opendir(p);
    if (!d)
        return -errno;
    for (struct dirent *e; (e = readdir(d));) {
        struct stat st = {0};
        st.st_ino = e->d_ino;
        st.st_mode = (mode_t)DTTOIF(e->d_type);
        if (fill(buf, e->d_name, &st, 0, 0))
            break;
    }
    closedir(d);
    return 0;
}

static int slow_open(const char *path, struct fuse_file_info *fi)
{
    count(op_open);
    if ((fi->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    char p[PATH_MAX];
    real_path(p, path);
    wait_round_trip();
    int fd = open(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1)
        return -errno;
    fi->fh = (uint64_t)fd;
    return 0;
}

static int slow_read(const char *path, char *buf, size_t size, off_t off, struct fuse_file_info *fi)
{
    count(op_read);
    int stalled = stall_if_asked(path);
    if (stalled)
        return stalled;
    wait_round_trip();
    ssize_t n = pread((int)fi->fh, buf, size, off);
    return n == -1 ? -errno : (int)n;
}

static int slow_release(const char *path, struct fuse_file_info *fi)
{
    count(op_release);
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int slow_statfs(const char *path, struct statvfs *st)
{
    count(op_statfs);
    char p[PATH_MAX];
    real_path(p, path);
    return statvfs(p, st) == -1 ? -errno : 0;
}

static void slow_destroy(void *private_data)
{
    (void)private_data;
    write_counts();
}

static const struct fuse_operations ops = {
    .destroy = slow_destroy,
    .init = slow_init,
    .getattr = slow_getattr,
    .readlink = slow_readlink,
    .readdir = slow_readdir,
    .open = slow_open,
    .read = slow_read,
    .release = slow_release,
    .statfs = slow_statfs,
};

int main(int argc, char *argv[])
{
    const int foreground = argc == 6 && strcmp(argv[5], "-f") == 0;
    if (argc != 5 && !foreground) {
        fprintf(stderr, "usage: slowfs_counting SOURCE MOUNTPOINT DELAY_US COUNTS [-f]\n");
        return 64;
    }
    if (!realpath(argv[1], source)) {
        perror(argv[1]);
        return 66;
    }
    delay_us = strtol(argv[3], NULL, 10);
    counts_file = argv[4];
    stall_text = getenv("SLOWFS_STALL");
    release_file = getenv("SLOWFS_RELEASE");
    stalled_file = getenv("SLOWFS_STALLED");
    char *fargv[] = {argv[0], argv[2], "-o", "ro,default_permissions,fsname=slowfs,max_threads=128", "-f", NULL};
    return fuse_main(foreground ? 5 : 4, fargv, &ops, NULL);
}
