// SPDX-License-Identifier: MIT
#include "drivelist.h"

#include "volumes.h"

#include <handlers/drives.h>

#include <QSignalBlocker>

#include <algorithm>

namespace blattwart {

namespace {

// Each entry keeps its bare drive value and its label beside the text it shows.
constexpr int ValueRole = Qt::UserRole;
constexpr int LabelRole = Qt::UserRole + 1;

} // namespace

DriveList::DriveList(DriveSource source, QWidget *parent, PathStyle style)
    : QComboBox(parent)
    , m_source(std::move(source))
    , m_style(style)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_known = m_source.atStart();
    fill();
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
    const qsizetype holder = findDrive(known, text, m_style);
    if (holder >= 0 && !m_known.at(holder).offered && !m_kept.contains(m_known.at(holder).value)) {
        m_kept.insert(m_known.at(holder).value);
        fill();
    }
    // A folder on a network share has no drive letter: its share stands in for one.
    const QString share = shareRoot(text, m_style);
    if (!share.isEmpty() && findDrive(drives(), share, m_style) < 0) {
        m_shares.append(share);
        fill();
    }
    const qsizetype index = findDrive(drives(), text, m_style);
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
    for (const QString &share : std::as_const(m_shares))
        listed.append({share, QString(), true});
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

DriveSource systemDriveSource()
{
    return DriveSource(systemDrives).withStartReading(systemDrivesUnasked);
}

void DriveList::showPopup()
{
    refresh();
    QComboBox::showPopup();
}

} // namespace blattwart
