// SPDX-License-Identifier: MIT
#include "listencoding.h"

#include <engine/filenames.h>

#include <climits>

namespace blattwart::cli {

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

} // namespace blattwart::cli
