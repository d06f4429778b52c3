// SPDX-License-Identifier: MIT
// A chain of folders DEPTH deep, each named by NAMELEN letters "d", with one drawing at the
// bottom: made and removed one level at a time relative to the last (no path is looked up
// whole, however long it grows), in time linear in the depth.
//
//   deep_tree make FOLDER DEPTH NAMELEN
//   deep_tree remove FOLDER DEPTH NAMELEN
#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

constexpr char drawing[] = "welle.drw";

int fail(const char *what, long level)
{
    fprintf(stderr, "deep_tree: %s at level %ld\n", what, level);
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 5 || (strcmp(argv[1], "make") != 0 && strcmp(argv[1], "remove") != 0)) {
        fprintf(stderr, "usage: deep_tree make|remove FOLDER DEPTH NAMELEN\n");
        return 2;
    }
    const int make = strcmp(argv[1], "make") == 0;
    const long depth = std::strtol(argv[3], nullptr, 10);
    const long length = std::strtol(argv[4], nullptr, 10);
    if (depth < 1 || length < 1 || length > 255)
        return fail("bad depth or name length", 0);
    const std::string folderName(std::size_t(length), 'd');
    const char *name = folderName.c_str();
    if (make && mkdir(argv[2], 0755) != 0)
        return fail("cannot make the folder", 0);
    int fd = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail("cannot open the folder", 0);
    for (long level = 1; level <= depth; ++level) {
        if (make && mkdirat(fd, name, 0755) != 0)
            return fail("mkdirat", level);
        const int next = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return fail("openat", level);
        close(fd);
        fd = next;
    }
    if (make) {
        // A drawing whose first line names the model "WELLE" at character 725.
        char line[800];
        memset(line, ' ', sizeof line);
        memcpy(line + 724, "WELLE", 5);
        line[sizeof line - 1] = '\n';
        const int file = openat(fd, drawing, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (file < 0 || write(file, line, sizeof line) != ssize_t(sizeof line) || close(file) != 0)
            return fail("the drawing", depth);
        close(fd);
        return 0;
    }
    unlinkat(fd, drawing, 0);
    for (long level = depth; level >= 1; --level) {
        const int parent = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0)
            return fail("openat ..", level);
        close(fd);
        fd = parent;
        if (unlinkat(fd, name, AT_REMOVEDIR) != 0)
            return fail("unlinkat", level);
    }
    close(fd);
    return rmdir(argv[2]) == 0 ? 0 : fail("rmdir", 0);
}
