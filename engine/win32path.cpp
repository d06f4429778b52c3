// SPDX-License-Identifier: MIT
#include "win32path.h"

#include <QDir>

#include <windows.h>

namespace blattwart::detail {

QString win32Path(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    // Room for a file name of 8.3 characters, as CreateDirectoryW needs.
    if (native.size() < MAX_PATH - 12 || native.startsWith(QLatin1String("\\\\?\\")))
        return native;
    // The extended form is taken as it stands: "." and ".." are resolved first.
    const QString clean = QDir::toNativeSeparators(QDir::cleanPath(path));
    if (clean.startsWith(QLatin1String("\\\\")))
        return QLatin1String("\\\\?\\UNC\\") + clean.mid(2);
    if (clean.size() >= 3 && clean.at(1) == QLatin1Char(':') && clean.at(2) == QLatin1Char('\\'))
        return QLatin1String("\\\\?\\") + clean;
    return native; // relative: as it is
}

} // namespace blattwart::detail
