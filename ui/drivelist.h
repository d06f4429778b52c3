#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

namespace blattwart {

// Where the drive list gets its drives from: drive values such as "c:" (Windows) or the mount
// paths of the mounted volumes (POSIX). Tests give a fixed set.
using DriveSource = std::function<QStringList()>;

// The drives of this system: the drive letters (Windows) or the mounted volumes that can be
// asked (POSIX), "/" always among them.
QStringList systemDrives();

// Drive1: a drop-down of the drives. driveChanged() comes when the selected drive really
// changes, picked by the user or set from code, at once and nested inside the set. The drives
// are read when the list is built and again each time its popup opens, never while navigating.
class DriveList final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DriveList)

public:
    explicit DriveList(DriveSource source, QWidget *parent = nullptr);

    QString value() const;    // the selected drive value; empty when none is selected
    QStringList drives() const;
    // Selects the drive that text names: a drive value, a root or a whole folder path. A text
    // that names no drive of the list leaves the selection as it is.
    void selectDriveOf(const QString &text);
    // Reads the drives afresh; the selected drive stays selected and nothing is raised.
    void refresh();

    void showPopup() override;

signals:
    void driveChanged();

private:
    DriveSource m_source;
};

} // namespace blattwart
