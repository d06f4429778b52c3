#include "handlers.h"

#include "drives.h"

#include <QTextStream>

namespace blattwart {

void loadHandler(Controls &controls, SettingsStore &store, const DirProbe &dirExists,
                 PathStyle style)
{
    const QString section = QString::fromUtf16(SettingsSection);
    const QString folder =
        store.read(section, QString::fromUtf16(FolderKey), QString::fromUtf16(DefaultFolder));
    if (!dirExists(folder))
        return;
    controls.setDirPath(folder);
    // A folder on a network share has its share for a drive. A drive letter stored beside it (as
    // earlier versions stored, or as the default "C:" stands in for a drive1 never written)
    // would take the lists off the share again.
    if (!shareRoot(controls.dirPath(), style).isEmpty())
        return;
    controls.setDriveValue(
        store.read(section, QString::fromUtf16(DriveKey), QString::fromUtf16(DefaultDrive)));
}

void unloadHandler(Controls &controls, SettingsStore &store,
                   const std::function<void()> &closeAllForms)
{
    const QString section = QString::fromUtf16(SettingsSection);
    const bool folderSaved = store.write(section, QString::fromUtf16(FolderKey), controls.dirPath());
    const bool driveSaved = store.write(section, QString::fromUtf16(DriveKey), controls.driveValue());
    if (!folderSaved || !driveSaved) {
        QTextStream(stderr) << "blattwart: the folder and drive could not be saved to "
                            << store.location() << '\n';
    }
    if (closeAllForms)
        closeAllForms();
}

} // namespace blattwart
