#pragma once

#include <QIcon>
#include <QSize>

namespace blattwart {

// The directory list's folder icons, drawn in the program's own resources: the open folders of
// the chain and the closed ones of the subfolders. Taking them from the style instead makes Qt
// look for them through every folder of the icon theme at start.
inline constexpr QSize FolderIconSize(16, 16); // drawn at this size and at twice it
QIcon openFolderIcon();
QIcon closedFolderIcon();

} // namespace blattwart
