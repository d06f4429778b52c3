// SPDX-License-Identifier: MIT
#include "filenames.h"

#include <QDir>

namespace blattwart {

QString currentFolder()
{
    // In the Windows form, as the directory list gives its folders: "C:\Zeichnungen", "C:\".
    return QDir::toNativeSeparators(QDir::currentPath());
}

} // namespace blattwart
