// SPDX-License-Identifier: MIT
// Checks one drawing as an unprivileged user and prints the verdict as a number, the base name
// and the reason, one a line, so that a test running as root can see what a user without read
// permission gets.
#include <engine/drawingcheck.h>
#include <engine/filenames.h>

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
    const QString path = blattwart::nameFromBytes(argv[1]);
    const blattwart::CheckResult result = blattwart::CheckDrawing(path, path);
    std::printf("%d\n%s\n%s\n", static_cast<int>(result.Verdict), result.BaseName.toUtf8().constData(),
                result.Reason.toUtf8().constData());
    return 0;
}
