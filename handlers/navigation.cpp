// SPDX-License-Identifier: MIT
#include "handlers.h"

#include "drives.h"

namespace blattwart {

void driveChangeHandler(Controls &controls, PathStyle style, const DirProbe &dirExists)
{
    if (dirExists(rootProbe(controls.driveValue(), style))) {
        controls.setDirDrive(controls.driveValue());
        return;
    }
    // Back to the drive of the folder still shown; when that changes the selection, the nested
    // run of this handler finds that drive readable and leaves the folder where it is.
    controls.setDriveValue(controls.dirPath());
    controls.setStatus(QString::fromUtf16(DriveUnavailableText));
}

void folderChangeHandler(Controls &controls, PathStyle style)
{
    controls.setDriveValue(driveTextOfFolder(controls.dirPath(), style));
    // Read again: the nested drive change may have moved the directory list. The lists stay as
    // the unreadable folder gives them: its chain in the directory list, no drawings.
    if (!controls.setFileFolder(controls.dirPath()))
        controls.setStatus(QString::fromUtf16(FolderUnreadableText));
}

} // namespace blattwart
