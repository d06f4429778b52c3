// SPDX-License-Identifier: MIT
#pragma once

#include "imagesahead.h"

#include <QIcon>
#include <QSize>

#include <vector>

namespace blattwart {

// The directory list's folder icons, drawn from the program's own SVGs at build time: the open
// folders of the chain and the closed ones of the subfolders. Taking them from the style instead makes Qt
// look for them through every folder of the icon theme at start.
inline constexpr QSize FolderIconSize(16, 16); // drawn at this size and at two to four times it

struct FolderIcons {
    QIcon open;
    QIcon closed;
};

// The built images they are made of, for the window to read ahead with its others.
std::vector<ImagesAhead::Wanted> folderIconImages();
FolderIcons takeFolderIcons(ImagesAhead &images);

} // namespace blattwart
