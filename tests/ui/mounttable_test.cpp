// SPDX-License-Identifier: MIT
// The drive list's volumes from the kernel's mount table, and the shares of the desktops' own
// mounts, read by their layout in a folder tree of the test's own.

#include <tests/support/printers.h>

#include <engine/askwithin.h>
#include <ui/mounttable.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace blattwart {
namespace {

QByteArray line(const char *mountPoint, const char *type, const char *source)
{
    return QByteArray("41 29 0:52 / ") + mountPoint + " rw,nosuid,nodev shared:21 - " + type + ' '
        + source + " rw,user_id=0\n";
}

const Drive *find(const QList<Drive> &drives, const QString &value)
{
    const auto found = std::find_if(drives.begin(), drives.end(),
                                    [&value](const Drive &d) { return d.value == value; });
    return found == drives.end() ? nullptr : &*found;
}

TEST(MountTable, ReadsMountPointTypeAndSourceWithTheEscapesUndone)
{
    const QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "23 22 0:21 / /proc rw - proc proc rw\n" // no optional fields
                             "60 22 0:50 / /mnt/Zeichnungen\\040Alt rw master:3 propagate_from:2 - "
                             "fuse.smbnetfs smbnetfs rw,user_id=0\n"
                             "61 22 0:51 / /mnt/back\\134slash rw - cifs //nas/z\\040x rw\n"
                             "not a mount line\n"
                             "\n";
    const QList<MountEntry> mounts = parseMountInfo(table);
    ASSERT_EQ(mounts.size(), 4);
    EXPECT_EQ(mounts[0].mountPath, QStringLiteral("/"));
    EXPECT_EQ(mounts[0].type, QStringLiteral("ext4"));
    EXPECT_EQ(mounts[0].device, QStringLiteral("/dev/sda1"));
    EXPECT_EQ(mounts[1].mountPath, QStringLiteral("/proc"));
    EXPECT_EQ(mounts[2].mountPath, QStringLiteral("/mnt/Zeichnungen Alt"));
    EXPECT_EQ(mounts[2].type, QStringLiteral("fuse.smbnetfs"));
    EXPECT_EQ(mounts[3].mountPath, QStringLiteral("/mnt/back\\slash"));
    EXPECT_EQ(mounts[3].device, QStringLiteral("//nas/z x"));
}

class DesktopShares : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_runtime.isValid()); }
    QString path(const QString &relative) const { return m_runtime.path() + QLatin1Char('/') + relative; }
    void makeFolders(const QStringList &relatives) const
    {
        for (const QString &relative : relatives)
            ASSERT_TRUE(QDir().mkpath(path(relative))) << relative.toStdString();
    }

    QTemporaryDir m_runtime; // stands in for $XDG_RUNTIME_DIR
};

// Network file systems are listed whether they report blocks or not, and are never asked (none
// of these mount paths exists); a local volume is asked and left out where it cannot be read.
TEST_F(DesktopShares, NetworkMountsAreDrivesUnaskedAndLocalVolumesAreAsked)
{
    const QByteArray table = line("/", "ext4", "/dev/sda1") + line("/mnt/smb", "fuse.smbnetfs", "smbnetfs")
        + line("/srv/konstruktion", "cifs", "//fs01/konstruktion") + line("/net/nas", "nfs4", "nas:/export")
        + line("/media/fehlt", "ext4", "/dev/sdz9") + line("/run/user/0", "tmpfs", "tmpfs");
    const QList<MountEntry> mounts = parseMountInfo(table);
    for (const bool ask : {true, false}) {
        SCOPED_TRACE(ask ? "asked" : "unasked");
        const QList<Drive> drives = drivesOfMounts(mounts, m_runtime.path(), ask);
        ASSERT_FALSE(drives.isEmpty());
        EXPECT_EQ(drives.first().value, QStringLiteral("/"));
        for (const char *network : {"/mnt/smb", "/srv/konstruktion", "/net/nas"}) {
            const Drive *drive = find(drives, QLatin1String(network));
            ASSERT_NE(drive, nullptr) << network;
            EXPECT_TRUE(drive->offered) << network;
        }
        EXPECT_EQ(find(drives, QStringLiteral("/media/fehlt")) != nullptr, !ask);
        const Drive *runtime = find(drives, QStringLiteral("/run/user/0"));
        EXPECT_TRUE(runtime == nullptr || !runtime->offered);
    }
}

// GNOME's gvfs: each SMB share is a drive of its own, named by server and share; its other
// mounts, and the servers it browses, are not.
TEST_F(DesktopShares, EachGvfsSmbShareIsADriveLabelledByShareAndServer)
{
    makeFolders({QStringLiteral("gvfs/smb-share:server=nas,share=zeichnungen"),
                 QStringLiteral("gvfs/smb-share:domain=FIRMA,server=fs01.firma.de,share=Geh%C3%A4use%20alt,user=anna"),
                 QStringLiteral("gvfs/smb-server:server=nas"), QStringLiteral("gvfs/sftp:host=werkstatt"),
                 QStringLiteral("gvfs/smb-share:server=ohne-freigabe")});
    const QList<Drive> drives = drivesOfMounts(parseMountInfo(line("/", "ext4", "/dev/sda1")), m_runtime.path(), true);

    QList<Drive> shares;
    std::copy_if(drives.begin(), drives.end(), std::back_inserter(shares),
                 [this](const Drive &d) { return d.value.startsWith(m_runtime.path()); });
    const QList<Drive> expected{
        {path(QStringLiteral("gvfs/smb-share:domain=FIRMA,server=fs01.firma.de,share=Geh%C3%A4use%20alt,user=anna")),
         QStringLiteral("Gehäuse alt auf fs01.firma.de"), true},
        {path(QStringLiteral("gvfs/smb-share:server=nas,share=zeichnungen")), QStringLiteral("zeichnungen auf nas"), true},
    };
    EXPECT_EQ(shares, expected);
    // The start reads the mount table alone.
    EXPECT_EQ(drivesOfMounts(parseMountInfo(line("/", "ext4", "/dev/sda1")), m_runtime.path(), false).size(), 1);
}

// KDE's kio-fuse: <mount>/smb/<server>/<share>, wherever its mount is; the mount itself is no drive.
TEST_F(DesktopShares, EachKioFuseSmbShareIsADriveLabelledByShareAndServer)
{
    makeFolders({QStringLiteral("kio-fuse-Ab12Cd/smb/anna@nas/Zeichnungen"),
                 QStringLiteral("kio-fuse-Ab12Cd/smb/fs01:445/Projekte"),
                 QStringLiteral("kio-fuse-Ab12Cd/sftp/werkstatt/home")});
    const QString mount = path(QStringLiteral("kio-fuse-Ab12Cd"));
    const QList<Drive> drives = drivesOfMounts(
        parseMountInfo(line("/", "ext4", "/dev/sda1") + line(mount.toUtf8().constData(), "fuse.kio-fuse", "kio-fuse")),
        QString(), true);

    const Drive *nas = find(drives, mount + QStringLiteral("/smb/anna@nas/Zeichnungen"));
    ASSERT_NE(nas, nullptr);
    EXPECT_EQ(nas->label, QStringLiteral("Zeichnungen auf nas"));
    EXPECT_TRUE(nas->offered);
    const Drive *fs01 = find(drives, mount + QStringLiteral("/smb/fs01:445/Projekte"));
    ASSERT_NE(fs01, nullptr);
    EXPECT_EQ(fs01->label, QStringLiteral("Projekte auf fs01"));
    EXPECT_EQ(find(drives, mount + QStringLiteral("/sftp/werkstatt/home")), nullptr);
    const Drive *itself = find(drives, mount);
    EXPECT_TRUE(itself == nullptr || !itself->offered);
}

// A question that is not answered in time gives nothing, and holds the asker no longer; its
// thread ends whenever the answer comes.
TEST(AskWithin, GivesNothingWhenTheAnswerDoesNotComeInTime)
{
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    const auto gate = std::make_shared<Gate>();
    const std::optional<int> late = askWithin<int>(std::chrono::milliseconds(50), [gate] {
        std::unique_lock lock(gate->mutex);
        gate->opened.wait(lock, [&gate] { return gate->open; });
        return 1;
    });
    EXPECT_FALSE(late.has_value());
    {
        const std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
    EXPECT_EQ(askWithin<int>(std::chrono::seconds(30), [] { return 2; }), std::optional<int>(2));
}

} // namespace
} // namespace blattwart
