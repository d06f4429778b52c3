// SPDX-License-Identifier: MIT
#include "foldericons.h"

#include "builtimages.h"

namespace blattwart {

namespace {

// Keeps each folder image's name in one place, so that the list to read ahead and the later taking
// of the icons agree.
QString openFolderImage()
{
    return QStringLiteral("folder-open");
}

QString closedFolderImage()
{
    return QStringLiteral("folder-closed");
}

} // namespace

std::vector<ImagesAhead::Wanted> folderIconImages()
{
    std::vector<ImagesAhead::Wanted> wanted;
    for (const QString &name : {openFolderImage(), closedFolderImage()}) {
        // Scales count from 1 to 4 inclusive: two names give eight entries, the open folder's four
        // first.
        for (int scale = 1; scale <= BuiltImageScales; ++scale)
            wanted.emplace_back(name, scale);
    }
    return wanted;
}

FolderIcons takeFolderIcons(ImagesAhead &images)
{
    // Filled by position, open before closed: swapped, they would still compile.
    return {images.takeIcon(openFolderImage()), images.takeIcon(closedFolderImage())};
}

} // namespace blattwart
