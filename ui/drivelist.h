// SPDX-License-Identifier: MIT
#pragma once

#include <engine/pathstyle.h>

#include <QComboBox>
#include <QList>
#include <QSet>
#include <QStringList>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace blattwart {

// One drive as the drive list knows it: its drive value ("c:" on Windows, the mount path on
// POSIX), the label shown beside it, and whether the list offers it by itself. A drive that is
// not offered (a system mount) is listed only once a folder or a saved drive value lies on it.
struct Drive {
    QString value;
    QString label;
    bool offered = true;

    bool operator==(const Drive &) const = default;
};

// Where the drive list gets its drives from. Either gives Drive records, or plain drive values
// (all offered, no labels), as tests give a fixed set.
class DriveSource {
public:
    template <class F>
        requires std::invocable<F &>
    DriveSource(F read) // implicit: a lambda or a function is a source
    {
        using Result = std::invoke_result_t<F &>;
        if constexpr (std::is_convertible_v<Result, QList<Drive>>) {
            m_read = std::move(read);
        } else {
            static_assert(std::is_convertible_v<Result, QStringList>,
                          "a drive source gives drives or drive values");
            m_read = [read = std::move(read)]() mutable {
                QList<Drive> drives;
                for (const QString &value : QStringList(read()))
                    drives.append({value, QString(), true});
                return drives;
            };
        }
    }

    QList<Drive> operator()() const { return m_read ? m_read() : QList<Drive>(); }

    // A lighter reading for the list's start, before it is first opened; without one the
    // start reads the drives as an opening does.
    DriveSource &&withStartReading(std::function<QList<Drive>()> readAtStart) &&
    {
        m_readAtStart = std::move(readAtStart);
        return std::move(*this);
    }
    QList<Drive> atStart() const { return m_readAtStart ? m_readAtStart() : (*this)(); }

private:
    std::function<QList<Drive>()> m_read;
    std::function<QList<Drive>()> m_readAtStart;
};

// The drives of this system: the drive letters (Windows), or every mounted volume that can be
// asked, the ones a file manager shows offered (POSIX, "/" always among them).
QList<Drive> systemDrives();
// The same drives as the system's mount table lists them, without asking any volume, so that a
// slow or hung share costs the start nothing: labels as the system keeps them, but volumes that
// cannot be asked are not left out (POSIX; on Windows the drive letters, as systemDrives).
QList<Drive> systemDrivesUnasked();
// Where the window's drive list reads the drives: systemDrives, unasked at the start.
DriveSource systemDriveSource();

// Drive1: a drop-down of the drives. driveChanged() comes when the selected drive really
// changes, picked by the user or set from code, at once and nested inside the set. The drives
// are read when the list is built (the source's start reading) and again each time its popup
// opens, never while navigating.
// Each entry shows its drive value with the drive's label beside it; value() and drives() give
// the bare drive values. In the Windows style a network share ("\\server\share") is listed
// after the drives once a folder on it has been open, and is selected while one is: so the way
// back to each drive letter is a real change of the drive.
class DriveList final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DriveList)

public:
    explicit DriveList(DriveSource source, QWidget *parent = nullptr,
                       PathStyle style = NativePathStyle);

    QString value() const;    // the selected drive value; empty when none is selected
    QStringList drives() const;
    // Selects the drive that text names: a drive value, a root or a whole folder path. A drive
    // that the list does not offer by itself is listed from then on when it holds the text, and
    // so is the share of a text on a network share. A text that names no drive leaves the
    // selection as it is.
    void selectDriveOf(const QString &text);
    // Reads the drives afresh; the selected drive stays selected and nothing is raised.
    void refresh();

    void showPopup() override;

signals:
    void driveChanged();

private:
    void fill();

    DriveSource m_source;
    PathStyle m_style;
    QList<Drive> m_known;     // every drive of the last reading, offered or not
    QSet<QString> m_kept;     // drives not offered but listed, because something lay on them
    QStringList m_shares;     // the network shares that folders lay on, in the order met
};

} // namespace blattwart
