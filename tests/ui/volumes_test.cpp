// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>

#include <ui/volumes.h>

#include <gtest/gtest.h>

namespace blattwart {
namespace {

// A desktop user "k" with the home folder /home/k, unless a row says otherwise.
struct VolumeRow {
    const char *mountPath;
    const char *fileSystemType;
    const char *device;
    bool shown;
    // Rows may end before these last two values and then take the defaults. As values are given by
    // position, a row for another user has to name the home folder too, as the rows ending in
    // "/root", "root" do.
    const char *home = "/home/k";
    const char *user = "k";
};

// GoogleTest finds this through the type's namespace and uses it in failure messages; without it a
// row would be shown as raw bytes.
void PrintTo(const VolumeRow &row, std::ostream *os)
{
    *os << row.mountPath << " (" << row.fileSystemType << " on " << row.device << ", user "
        << row.user << ")";
}

class UserVolume : public ::testing::TestWithParam<VolumeRow> {};

TEST_P(UserVolume, IsOfferedAsAFileManagerShowsIt)
{
    const VolumeRow &row = GetParam();
    // The label is the same for all rows, so the outcomes in the table differ only by path, type,
    // device, home folder and user.
    const MountedVolume volume{QString::fromUtf8(row.mountPath), QString::fromUtf8(row.fileSystemType),
                               QString::fromUtf8(row.device), QStringLiteral("LABEL")};
    // Home folder and user come from the row and not from the account the test runs under.
    // Comparing with row.shown checks the volumes to be hidden as strictly as those to be offered.
    EXPECT_EQ(isUserVolume(volume, QString::fromUtf8(row.home), QString::fromUtf8(row.user)), row.shown);
}

// Neighbouring rows mark where a rule ends. "/media/usb" is offered but "/mediathek" is not, so a
// path must match by whole names. An ext4 volume at "/mnt/daten" is offered, at "/mnt/daten/alt"
// it is not, while a cifs share at "/mnt/nas/projekte" is. A loop device is no ground for refusal
// by itself: "/dev/loop3" with iso9660 is offered, "/dev/loop0" with squashfs is not, even under
// /media/k. Without a name generator the tests are numbered by position, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(MountTable, UserVolume, ::testing::Values(
    // The root, the home folder's own volume, mounts inside the home folder.
    VolumeRow{"/", "ext4", "/dev/sda2", true},
    VolumeRow{"/", "overlay", "overlay", true}, // a container's root is still the root
    VolumeRow{"/home", "ext4", "/dev/sda3", true},
    VolumeRow{"/home/k", "btrfs", "/dev/sda3", true},
    VolumeRow{"/home/k/Projekte", "ext4", "/dev/sdc1", true},
    VolumeRow{"/home/kai", "ext4", "/dev/sdc1", false},  // another user's, not below /home/k
    VolumeRow{"/home", "ext4", "/dev/sda3", false, "/root", "root"},
    VolumeRow{"/root", "ext4", "/dev/sda3", true, "/root", "root"},
    // Removable media and administrators' shares.
    VolumeRow{"/media/usb", "vfat", "/dev/sdb1", true},
    VolumeRow{"/media/k/STICK", "exfat", "/dev/sdb1", true},
    VolumeRow{"/media/cdrom0", "iso9660", "/dev/sr0", true},
    VolumeRow{"/media/k/image", "iso9660", "/dev/loop3", true}, // a disk image the user opened
    VolumeRow{"/media", "ext4", "/dev/sdb1", false},
    VolumeRow{"/mediathek", "ext4", "/dev/sdb1", false},
    VolumeRow{"/run/media/k/STICK", "vfat", "/dev/sdb1", true},
    VolumeRow{"/run/media/anna/STICK", "vfat", "/dev/sdb1", false},
    VolumeRow{"/run/media/anna/STICK", "vfat", "/dev/sdb1", true, "/root", "root"},
    VolumeRow{"/run/media/k", "tmpfs", "tmpfs", false},
    VolumeRow{"/run/media/kai/STICK", "vfat", "/dev/sdb1", false},
    VolumeRow{"/mnt/daten", "ext4", "/dev/sdd1", true},
    VolumeRow{"/mnt", "ext4", "/dev/sdd1", false},
    VolumeRow{"/mnt/daten/alt", "ext4", "/dev/sdd2", false},
    // Network file systems, wherever they are mounted.
    VolumeRow{"/srv/zeichnungen", "cifs", "//server/zeichnungen", true},
    VolumeRow{"/net/cad", "smb3", "//server/cad", true},
    VolumeRow{"/var/nfs", "nfs", "server:/export", true},
    VolumeRow{"/data", "nfs4", "server:/data", true},
    VolumeRow{"/opt/remote", "fuse.sshfs", "k@server:/home/k", true},
    VolumeRow{"/cloud", "fuse.rclone", "remote:", true},
    VolumeRow{"/home/k/.cache/share", "cifs", "//server/x", false}, // below a hidden folder
    // System mounts.
    VolumeRow{"/boot", "ext4", "/dev/sda1", false},
    VolumeRow{"/boot/efi", "vfat", "/dev/sda1", false},
    VolumeRow{"/snap/core22/1033", "squashfs", "/dev/loop0", false},
    VolumeRow{"/media/k/snap", "squashfs", "/dev/loop0", false},
    VolumeRow{"/var", "ext4", "/dev/sda4", false},
    VolumeRow{"/var/lib/docker/overlay2/abc/merged", "overlay", "overlay", false},
    VolumeRow{"/usr", "ext4", "/dev/sda5", false},
    VolumeRow{"/opt", "ext4", "/dev/sda6", false},
    VolumeRow{"/srv", "ext4", "/dev/sda7", false},
    VolumeRow{"/tmp", "tmpfs", "tmpfs", false},
    VolumeRow{"/run", "tmpfs", "tmpfs", false},
    VolumeRow{"/run/user/1000", "tmpfs", "tmpfs", false},
    VolumeRow{"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "gvfsd-fuse", false},
    VolumeRow{"/run/user/1000/doc", "fuse.portal", "portal", false},
    VolumeRow{"/home/k/doc", "fuse.portal", "portal", false},
    VolumeRow{"/run/lock", "tmpfs", "tmpfs", false},
    VolumeRow{"/dev", "devtmpfs", "udev", false},
    VolumeRow{"/dev/shm", "tmpfs", "tmpfs", false},
    VolumeRow{"/proc", "proc", "proc", false},
    VolumeRow{"/sys/fs/cgroup", "cgroup2", "cgroup2", false},
    VolumeRow{"/proc/sys/fs/binfmt_misc", "autofs", "systemd-1", false},
    VolumeRow{"/home/k/mnt", "tmpfs", "tmpfs", false},      // memory, even in the home folder
    VolumeRow{"/media/k/x", "ext4", "none", false},         // a pseudo device
    VolumeRow{"/home/k/.local/share/x", "ext4", "/dev/sdc1", false},
    VolumeRow{"/media/.hidden/STICK", "vfat", "/dev/sdb1", false},
    VolumeRow{"/home/k", "ext4", "/dev/sda3", true, "/home/k/", "k"},
    VolumeRow{"relative", "ext4", "/dev/sdb1", false},
    // A service account whose home folder is the root: the root's rule alone.
    VolumeRow{"/boot", "ext4", "/dev/sda1", false, "/", "daemon"},
    VolumeRow{"/mnt/daten", "ext4", "/dev/sdd1", true, "/", "daemon"},
    // Network file systems deeper below /mnt, and FUSE network mounts in the home folder.
    VolumeRow{"/mnt/nas/projekte", "cifs", "//nas/projekte", true},
    VolumeRow{"/mnt/nas/alt", "nfs4", "nas:/alt", true},
    VolumeRow{"/home/k/server", "fuse.sshfs", "k@server:", true},
    VolumeRow{"/home/k/.sshfs/server", "fuse.sshfs", "k@server:", false},
    VolumeRow{"/snap/firefox/3836", "squashfs", "/dev/loop7", false},
    VolumeRow{"/var/snap/lxd/common/lxd/storage-pools/default", "btrfs", "/dev/loop8", false},
    VolumeRow{"/run/snapd/ns", "tmpfs", "tmpfs", false}));

struct TextRow {
    const char *mountPath;
    // UTF-16 literals, which fromUtf16 reads up to the closing zero; the ü in the last row thus
    // does not depend on the narrow character set.
    const char16_t *label;
    const char16_t *text;
};

// A char16_t pointer does not print as text in a narrow stream, so the label goes through QString
// to UTF-8. The quotes keep an empty label visible.
void PrintTo(const TextRow &row, std::ostream *os)
{
    *os << row.mountPath << " with \"" << QString::fromUtf16(row.label).toStdString() << '"';
}

class VolumeText : public ::testing::TestWithParam<TextRow> {};

// volumeText gets the two parts separately and has to join them: "/" and "Debian" become "/
// [Debian]".
TEST_P(VolumeText, ShowsTheLabelBesideTheMountPath)
{
    const TextRow &row = GetParam();
    EXPECT_EQ(volumeText(QString::fromUtf8(row.mountPath), QString::fromUtf16(row.label)),
              QString::fromUtf16(row.text));
}

// An empty label must give the bare path, without a space or empty brackets; a label with a space
// and an umlaut must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Labels, VolumeText, ::testing::Values(
    TextRow{"/", u"", u"/"},
    TextRow{"/", u"Debian", u"/ [Debian]"},
    TextRow{"/media/k/usb", u"STICK", u"/media/k/usb [STICK]"},
    TextRow{"/mnt/daten", u"Zeichnungsablage Süd", u"/mnt/daten [Zeichnungsablage Süd]"}));

} // namespace
} // namespace blattwart
