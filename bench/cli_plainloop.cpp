// SPDX-License-Identifier: MIT
// The yardstick for blattwart-check: the least a check of every drawing must do (stat, open,
// one read, close), plus the fixture maker and a runner that measures a command.
//
//   cli_plainloop make FOLDER COUNT      COUNT small drawings, every tenth one a mismatch
//   cli_plainloop loop FOLDER            list FOLDER, then stat, open, read, close each file
//   cli_plainloop measure CMD [ARGS...]  run CMD with its output to /dev/null; print
//                                        "SECONDS PEAK_RSS_KIB EXIT_STATUS"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Enough for the model name of any drawing in the fixture: character 725 and a little more.
constexpr size_t readSize = 1024;

int makeFolder(const std::string &folder, long count)
{
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(folder.c_str());
        return 1;
    }
    for (long i = 0; i < count; ++i) {
        const std::string base = "Teil" + std::to_string(i);
        std::string line(724, 'x');
        line += i % 10 == 0 ? std::string("ANDERS") : "TEIL" + std::to_string(i);
        line.resize(800, ' ');
        line += "\r\nSECOND LINE\r\n";
        const std::string path = folder + '/' + base + ".drw";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, line.data(), line.size()) != ssize_t(line.size()) || ::close(fd) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    return 0;
}

int plainLoop(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir) {
        std::perror(folder.c_str());
        return 1;
    }
    while (const dirent *entry = ::readdir(dir))
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    ::closedir(dir);

    char buffer[readSize];
    long bytes = 0;
    for (const std::string &name : names) {
        const std::string path = folder + '/' + name;
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            bytes += buffer[got / 2]; // keep the read from being optimised away
        ::close(fd);
    }
    std::printf("%zu files %ld\n", names.size(), bytes);
    return 0;
}

int measure(char **command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execvp(command[0], command);
        std::perror(command[0]);
        std::_Exit(127);
    }
    int status = 0;
    rusage usage {};
    if (::wait4(child, &status, 0, &usage) < 0) {
        std::perror("wait4");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.4f %ld %d\n", seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 4)
        return makeFolder(argv[2], std::atol(argv[3]));
    if (mode == "loop" && argc == 3)
        return plainLoop(argv[2]);
    if (mode == "measure" && argc > 2)
        return measure(argv + 2);
    std::fputs("usage: cli_plainloop make FOLDER COUNT | loop FOLDER | measure CMD [ARGS...]\n", stderr);
    return 64;
}
