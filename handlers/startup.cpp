#include "handlers.h"

#include <QTextStream>

namespace blattwart {

void loadHandler(Controls &controls, SettingsStore &store, const DirProbe &dirExists)
{
    const QString section = QString::fromUtf16(SettingsSection);
    const QString folder =
        store.read(section, QString::fromUtf16(FolderKey), QString::fromUtf16(DefaultFolder));
    if (!dirExists(folder))
        return;
    controls.setDirPath(folder);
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
