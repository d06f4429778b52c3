// SPDX-License-Identifier: MIT
#include "folderwalk.h"

#include <engine/deepfolder.h>
#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>

namespace blattwart::cli {

PathProbe probeAtAnyDepth(const QString &given, const QString &resolved)
{
    const QByteArray native = nameToBytes(resolved);
    const qsizetype slash = native.lastIndexOf('/');
    // Asked as typed while either form is shorter than PATH_MAX. The stepwise way needs a folder
    // part, so it also takes a last slash beyond position 0.
    if (nameToBytes(given).size() < PATH_MAX || native.size() < PATH_MAX || slash <= 0)
        return probePath(given);
    const int folder = detail::openFolderAtAnyDepth(native.left(slash));
    if (folder < 0)
        return {PathKind::Missing, false, systemErrorText(errno)};
    // "a.drw/" names no drawing, as the system has it.
    const QByteArray name = native.mid(slash + 1) + (given.endsWith(QLatin1Char('/')) ? "/" : "");
    struct stat status {};
    // Flags of 0 follow a link: a link to a folder gives Folder, a dangling one Missing.
    const bool known = ::fstatat(folder, name.constData(), &status, 0) == 0;
    // Kept before the folder is closed, since closing may set errno anew and the reason given
    // would then be the wrong one.
    const int error = errno;
    detail::closeFolderHandle(folder);
    if (!known)
        return {PathKind::Missing, false, systemErrorText(error)};
    return {S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::File, S_ISREG(status.st_mode), {}};
}

CheckResult checkDrawingAtAnyDepth(const QString &path)
{
    return CheckDrawing(path, path); // a drawing deeper than a path reaches is opened in steps
}

} // namespace blattwart::cli
