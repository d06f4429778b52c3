// The drives of a Windows system: its drive letters, as "c:".

#include "drivelist.h"

#include <QDir>
#include <QFileInfo>

namespace blattwart {

QList<Drive> systemDrives()
{
    QList<Drive> drives;
    for (const QFileInfo &root : QDir::drives())
        drives.append({root.path().left(1).toLower() + QLatin1Char(':'), QString(), true});
    return drives;
}

QList<Drive> systemDrivesUnasked()
{
    return systemDrives(); // the drive letters ask no drive
}

} // namespace blattwart
