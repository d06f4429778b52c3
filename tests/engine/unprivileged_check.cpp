// Checks one drawing as an unprivileged user and prints the verdict as a number, so that a
// test running as root can see what a user without read permission gets.
#include <engine/drawingcheck.h>

#include <QString>

#include <cstdio>

#include <grp.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0
            || ::setresuid(nobody, nobody, nobody) != 0)
            return 3;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const blattwart::CheckResult result = blattwart::CheckDrawing(path, path);
    std::printf("%d\n", static_cast<int>(result.Verdict));
    return 0;
}
