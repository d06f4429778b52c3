#include "drivelist.h"

#include <handlers/drives.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

namespace blattwart {

QStringList systemDrives()
{
    QStringList drives;
#ifdef Q_OS_WIN
    for (const QFileInfo &root : QDir::drives())
        drives.append(root.path().left(1).toLower() + QLatin1Char(':'));
#else
    drives.append(QStringLiteral("/"));
    // Volumes whose statvfs failed are not valid; some pseudo mounts are not ready; a file
    // bind-mounted onto another file is no volume to open folders on.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && QFileInfo(root).isDir()
            && !drives.contains(root))
            drives.append(root);
    }
    std::sort(drives.begin(), drives.end());
#endif
    return drives;
}

DriveList::DriveList(DriveSource source, QWidget *parent)
    : QComboBox(parent)
    , m_source(std::move(source))
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    refresh();
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::driveChanged);
}

QString DriveList::value() const
{
    return currentText();
}

QStringList DriveList::drives() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all.append(itemText(i));
    return all;
}

void DriveList::selectDriveOf(const QString &text)
{
    const qsizetype index = findDrive(drives(), text);
    if (index >= 0)
        setCurrentIndex(int(index)); // raises currentIndexChanged only on a real change
}

void DriveList::refresh()
{
    QStringList fresh = m_source ? m_source() : QStringList();
    const QString selected = value();
    // A selected drive that has gone away stays in the list, so that refreshing never changes
    // the selection behind the navigation's back.
    if (!selected.isEmpty() && !fresh.contains(selected))
        fresh.append(selected);
    const QSignalBlocker blocker(this);
    clear();
    addItems(fresh);
    setCurrentIndex(selected.isEmpty() ? (fresh.isEmpty() ? -1 : 0) : int(fresh.indexOf(selected)));
}

void DriveList::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace blattwart
