// SPDX-License-Identifier: MIT
#include "listencoding.h"

#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <cerrno>
#include <climits>

namespace blattwart::cli {

// Refuses no line: the reason returned is always empty, and whether the name exists is not asked
// here.
QString nameFromListLine(QByteArrayView line, QString &path)
{
    path = nameFromBytes(line);
    return {};
}

// PATH_MAX counts the NUL that ends a path.
qsizetype longestListLine() { return PATH_MAX - 1; }

QString tooLongText()
{
    return QStringLiteral("Longer than the longest path the system takes, %1 bytes").arg(longestListLine());
}

// For "-" the caller gets stdin itself, not a handle of its own. error is set only on failure,
// from errno directly after fopen().
std::FILE *openPathList(const QString &name, QString &error)
{
    if (name == QLatin1String("-"))
        return stdin;
    std::FILE *file = std::fopen(nameToBytes(name).constData(), "rb");
    if (!file)
        error = cLibraryErrorText(errno);
    return file;
}

} // namespace blattwart::cli
