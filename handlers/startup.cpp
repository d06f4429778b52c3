// SPDX-License-Identifier: MIT
#include "handlers.h"

#include "drives.h"

#include <QTextStream>

namespace blattwart {

namespace {

void restoreFolderAndDrive(Controls &controls, SettingsStore &store, const DirProbe &dirExists,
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

} // namespace

QString settingsNotSavedMessage(const QString &file, const QString &reason)
{
    return QString::fromUtf16(SettingsNotSavedText) + QStringLiteral("\n\nDatei: ") + file
        + QStringLiteral("\nGrund: ") + reason;
}

void loadHandler(Controls &controls, SettingsStore &store, const DirProbe &dirExists,
                 PathStyle style, const QString &startFolder)
{
    // The folder asked for replaces the saved one; the drive list follows it, nested.
    if (!startFolder.isEmpty() && dirExists(startFolder)) {
        controls.setDirPath(startFolder);
    } else {
        restoreFolderAndDrive(controls, store, dirExists, style);
        if (!startFolder.isEmpty()) {
            QTextStream(stderr) << "blattwart: " << startFolder << ": "
                                << QString::fromUtf16(FolderUnreadableText).chopped(2) << '\n';
            controls.setStatus(QString::fromUtf16(FolderUnreadableText));
        }
    }
    // Said last, so that the restore's own messages do not hide it: the window shows the
    // folder it was started in because of it.
    const QString problem = store.readProblem();
    if (problem.isEmpty())
        return;
    QTextStream(stderr) << "blattwart: " << QString::fromUtf16(SettingsUnreadableText).chopped(2)
                        << ": " << store.location() << ": " << problem << '\n';
    controls.setStatus(QString::fromUtf16(SettingsUnreadableText));
}

void unloadHandler(Controls &controls, SettingsStore &store,
                   const std::function<void()> &closeAllForms, const UserMessage &tellUser)
{
    const QString section = QString::fromUtf16(SettingsSection);
    // Both or neither: a folder saved without its drive would open on the wrong drive.
    const bool saved = store.writeAll(section, {{QString::fromUtf16(FolderKey), controls.dirPath()},
                                                {QString::fromUtf16(DriveKey), controls.driveValue()}});
    const QString problem = saved ? QString() : store.writeProblem();
    if (!saved) {
        // Standard error for a start from a terminal; the window for a start from the desktop.
        QTextStream(stderr) << "blattwart: " << QString::fromUtf16(SettingsNotSavedText).chopped(1)
                            << ": " << store.location() << ": " << problem << '\n';
        if (tellUser)
            tellUser(settingsNotSavedMessage(store.location(), problem));
    }
    if (closeAllForms)
        closeAllForms();
}

} // namespace blattwart
