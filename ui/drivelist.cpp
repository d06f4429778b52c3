#include "drivelist.h"

#include "volumes.h"

#include <handlers/drives.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <pwd.h>
#include <unistd.h>
#endif

namespace blattwart {

namespace {

// Each entry keeps its bare drive value and its label beside the text it shows.
constexpr int ValueRole = Qt::UserRole;
constexpr int LabelRole = Qt::UserRole + 1;

#ifndef Q_OS_WIN
QString userName()
{
    // The account's own name, as the media folders under /run/media are named.
    if (const passwd *account = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}
#endif

} // namespace

QList<Drive> systemDrives()
{
    QList<Drive> drives;
#ifdef Q_OS_WIN
    for (const QFileInfo &root : QDir::drives())
        drives.append({root.path().left(1).toLower() + QLatin1Char(':'), QString(), true});
#else
    // Volumes whose statvfs failed are not valid; some pseudo mounts are not ready; a file
    // bind-mounted onto another file is no volume to open folders on. Each reading asks every
    // volume, so it is made only when the list is built or opened.
    // Mount paths are real paths; the home folder may be reached through a link (/home -> /var/home).
    const QString canonicalHome = QDir(QDir::homePath()).canonicalPath();
    const QString home = canonicalHome.isEmpty() ? QDir::homePath() : canonicalHome;
    const QString user = userName();
    drives.append({QStringLiteral("/"), QString(), true});
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir())
            continue;
        const MountedVolume mounted{root, QString::fromLocal8Bit(volume.fileSystemType()),
                                    QString::fromLocal8Bit(volume.device()), volume.name()};
        const Drive drive{root, mounted.label, isUserVolume(mounted, home, user)};
        const auto same = std::find_if(drives.begin(), drives.end(),
                                       [&root](const Drive &d) { return d.value == root; });
        if (same == drives.end())
            drives.append(drive);
        else if (same->label.isEmpty()) // "/" stands first; its label comes with its volume
            same->label = drive.label;
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive &a, const Drive &b) { return a.value < b.value; });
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
    return currentData(ValueRole).toString();
}

QStringList DriveList::drives() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all.append(itemData(i, ValueRole).toString());
    return all;
}

void DriveList::selectDriveOf(const QString &text)
{
    // A drive that is not offered by itself but holds the text more closely than any listed
    // drive (the open folder's volume, a saved drive value) is listed from now on.
    QStringList known;
    for (const Drive &drive : std::as_const(m_known))
        known.append(drive.value);
    const qsizetype holder = findDrive(known, text);
    if (holder >= 0 && !m_known.at(holder).offered && !m_kept.contains(m_known.at(holder).value)) {
        m_kept.insert(m_known.at(holder).value);
        fill();
    }
    const qsizetype index = findDrive(drives(), text);
    if (index >= 0)
        setCurrentIndex(int(index)); // raises currentIndexChanged only on a real change
}

void DriveList::refresh()
{
    m_known = m_source();
    fill();
}

void DriveList::fill()
{
    const QString selected = value();
    QList<Drive> listed;
    for (const Drive &drive : std::as_const(m_known)) {
        if (drive.offered || m_kept.contains(drive.value))
            listed.append(drive);
    }
    // A selected drive that has gone away stays in the list, so that refreshing never changes
    // the selection behind the navigation's back.
    if (!selected.isEmpty()
        && std::none_of(listed.begin(), listed.end(),
                        [&selected](const Drive &d) { return d.value == selected; })) {
        listed.append({selected, currentData(LabelRole).toString(), true});
    }
    const QSignalBlocker blocker(this);
    clear();
    int selectedIndex = -1;
    for (const Drive &drive : std::as_const(listed)) {
        if (drive.value == selected)
            selectedIndex = count();
        addItem(volumeText(drive.value, drive.label), drive.value);
        setItemData(count() - 1, drive.label, LabelRole);
    }
    setCurrentIndex(selected.isEmpty() ? (count() == 0 ? -1 : 0) : selectedIndex);
}

void DriveList::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace blattwart
