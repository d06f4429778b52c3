#pragma once

#include "direxists.h"

#include <commands/controls.h>
#include <engine/pathstyle.h>

namespace blattwart {

// What the status line says when the picked drive cannot be read.
inline constexpr char16_t DriveUnavailableText[] = u"Laufwerk nicht verfügbar !";

// The drive-change handler: moves the directory list to the picked drive when the drive's root
// can be read; otherwise sets the drive list back to the directory list's drive and says so in
// the status line. Runs nested inside itself through the drive list's notification.
void driveChangeHandler(Controls &controls, PathStyle style = NativePathStyle,
                        const DirProbe &dirExists = DirExists);

// The folder-change handler: brings the drive list to the folder's drive and points the file
// list at the folder.
void folderChangeHandler(Controls &controls, PathStyle style = NativePathStyle);

} // namespace blattwart
