// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QSize>

namespace blattwart {

// The directory list's folder icons, drawn from the program's own SVGs at build time: the open
// folders of the chain and the closed ones of the subfolders. Taking them from the style instead makes Qt
// look for them through every folder of the icon theme at start.
inline constexpr QSize FolderIconSize(16, 16); // drawn at this size and at two to four times it
QIcon openFolderIcon();
QIcon closedFolderIcon();

} // namespace blattwart
