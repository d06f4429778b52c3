// SPDX-License-Identifier: MIT
// The program only reads drawings: after clicks, sweeps and selections, read-only drawings
// and a read-only volume hold what they held, with the same time stamps, and the folder holds
// no new file.
#include "hardening.h"

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QFile>

#include <cerrno>
#include <map>
#ifdef Q_OS_WIN
#include <QDateTime>
#include <QDir>

#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

#ifdef Q_OS_WIN
// The last access time is left out, because reading the files, as folderState() itself does, may
// change it.
struct EntryState {
    QByteArray Bytes; // files only
    DWORD Attributes = 0;
    quint64 Size = 0;
    quint64 Created = 0;
    quint64 Modified = 0;

    bool operator==(const EntryState &other) const
    {
        return Bytes == other.Bytes && Attributes == other.Attributes && Size == other.Size
            && Created == other.Created && Modified == other.Modified;
    }
};

// gtest prints this on a mismatch. Only the number of bytes is shown, as welle.drw has over
// 100,000; std::dec undoes std::hex, which would otherwise stay on the stream.
void PrintTo(const EntryState &state, std::ostream *out)
{
    *out << "{attributes " << std::hex << state.Attributes << std::dec << ", size " << state.Size
         << ", created " << state.Created << ", modified " << state.Modified << ", "
         << state.Bytes.size() << " bytes read}";
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined:
// high 1 and low 5 give 4294967301.
quint64 ticks(const FILETIME &time) { return (quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// Every entry of folder ("." for the folder itself) with its contents and time stamps.
std::map<std::string, EntryState> folderState(const QString &folder)
{
    std::map<std::string, EntryState> states;
    // QDir lists hidden and system entries only on request; without them a new hidden file would
    // go unnoticed. NoDotDot drops the parent but keeps ".".
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotDot);
    EXPECT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const QString path = QDir::toNativeSeparators(name == u"."_qs ? folder : folder + u'/' + name);
        WIN32_FILE_ATTRIBUTE_DATA data {};
        EXPECT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(path.utf16()), GetFileExInfoStandard, &data))
            << path.toStdString();
        EntryState &state = states[name.toStdString()];
        state.Attributes = data.dwFileAttributes;
        state.Size = (quint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        state.Created = ticks(data.ftCreationTime);
        state.Modified = ticks(data.ftLastWriteTime);
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            state.Bytes = file.readAll();
        }
    }
    return states;
}
#else

// The inode shows a file replaced by an equal copy. The change time shows a write even if the
// modification time was set back afterwards, since utimensat() cannot set it.
struct EntryState {
    QByteArray Bytes; // files only
    ino_t Inode = 0;
    mode_t Mode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};

    bool operator==(const EntryState &other) const
    {
        return Bytes == other.Bytes && Inode == other.Inode && Mode == other.Mode && Size == other.Size
            && Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec
            && Changed.tv_sec == other.Changed.tv_sec && Changed.tv_nsec == other.Changed.tv_nsec;
    }
};

void PrintTo(const EntryState &state, std::ostream *out)
{
    *out << "{inode " << state.Inode << ", mode " << std::oct << state.Mode << std::dec << ", size "
         << state.Size << ", mtime " << state.Modified.tv_sec << '.' << state.Modified.tv_nsec
         << ", ctime " << state.Changed.tv_sec << '.' << state.Changed.tv_nsec << ", "
         << state.Bytes.size() << " bytes read}";
}

// Every entry of folder ("." for the folder itself) with its contents and time stamps.
std::map<std::string, EntryState> folderState(const QString &folder)
{
    // The map sorts by name, so two snapshots compare equal whatever order readdir() returns.
    std::map<std::string, EntryState> states;
    const QByteArray native = QFile::encodeName(folder);
    DIR *dir = ::opendir(native.constData());
    // ASSERT needs a void function, so the failure is recorded with EXPECT and the empty map is
    // returned by hand.
    EXPECT_NE(dir, nullptr);
    if (!dir)
        return states;
    while (const dirent *entry = ::readdir(dir)) {
        // The parent is not under test, but "." stays: its time stamps change when an entry is
        // made or removed, even if a new file is gone again by the second snapshot.
        if (std::string(entry->d_name) == "..")
            continue;
        const QByteArray path = native + '/' + entry->d_name;
        struct stat st {};
        EXPECT_EQ(::lstat(path.constData(), &st), 0) << path.constData();
        EntryState &state = states[entry->d_name];
        state.Inode = st.st_ino;
        state.Mode = st.st_mode;
        state.Size = st.st_size;
        state.Modified = st.st_mtim;
        state.Changed = st.st_ctim;
        // Only regular files are read: opening a FIFO could block, and a symbolic link is not
        // followed, as lstat() reports the link itself.
        if (S_ISREG(st.st_mode)) {
            QFile file(QFile::decodeName(path));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.constData();
            state.Bytes = file.readAll();
        }
    }
    ::closedir(dir);
    return states;
}
#endif

// achse.drw (another model), kurz.drw (a first line too short), leer.drw (empty), welle.drw
// (its own model, with 100,000 bytes after the first line).
void writeDrawings(const QString &folder)
{
    writeDrawing(folder + u"/achse.drw"_qs, "NABE");
    writeFile(folder + u"/kurz.drw"_qs, "kurz\rWELLE");
    writeFile(folder + u"/leer.drw"_qs, QByteArray());
    writeFile(folder + u"/welle.drw"_qs, drawingBytes("WELLE") + QByteArray(100000, 'z'));
}

// Names in capitals without the suffix, in the order the list shows them; welle.drw is absent
// because it matches. KURZ is row 1, the one useEveryCommand() clicks.
const QStringList Mismatches{u"ACHSE"_qs, u"KURZ"_qs, u"LEER"_qs};

// Drawings with old time stamps and no write permission for anyone (on Windows: the read-only
// attribute).
#ifdef Q_OS_WIN
void makeReadOnly(const QString &folder)
{
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0, 0, 123), Qt::UTC);
    for (const char *name : {"achse.drw", "kurz.drw", "leer.drw", "welle.drw"}) {
        const QString path = QDir::toNativeSeparators(folder + u'/' + QLatin1String(name));
        {
            // Setting the time needs a writable handle, so it comes before the read-only
            // attribute; the block closes the file first.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << name;
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime)) << name;
        }
        ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()), FILE_ATTRIBUTE_READONLY)) << name;
    }
}
#else
void makeReadOnly(const QString &folder)
{
    const QByteArray native = QFile::encodeName(folder);
    // The first element is the access time, the second the modification time. With non-zero
    // nanoseconds, a stamp cut to whole seconds would differ.
    const timespec old[2] = {{978307200, 123456789}, {978307200, 123456789}}; // 2001-01-01
    for (const char *name : {"achse.drw", "kurz.drw", "leer.drw", "welle.drw"}) {
        const QByteArray path = native + '/' + name;
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), old, 0), 0);
        // chmod() moves the change time to now, so the first snapshot must be taken after this
        // function.
        ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    }
}
#endif

class ReadOnly : public WindowOnFolder {
protected:
    // Everything the user can do with the drawings, twice over.
    void useEveryCommand()
    {
        ASSERT_EQ(fileRows(), (QStringList{u"achse.drw"_qs, u"kurz.drw"_qs, u"leer.drw"_qs, u"welle.drw"_qs}));
        // The second round starts with a filled mismatch list and must end with the same three
        // rows, not six.
        for (int round = 0; round < 2; ++round) {
            for (int row = 0; row < 4; ++row)
                clickFile(row);
            EXPECT_EQ(status(), MatchText);
            EXPECT_EQ(modelName(), u"WELLE"_qs);
            pressSweep();
            EXPECT_EQ(status(), u"4 files checked"_qs);
            EXPECT_EQ(mismatchRows(), Mismatches);
            clickMismatch(1);
            EXPECT_EQ(m_window->selectedFileName(), u"kurz.drw"_qs);
        }
    }
};

TEST_F(ReadOnly, DrawingsKeepTheirContentsAndTimeStamps)
{
    writeDrawings(m_folder);
    makeReadOnly(m_folder);
    const auto before = folderState(m_folder);
    // Four drawings and the folder's own "." entry.
    ASSERT_EQ(before.size(), 5u);

    openWindowOn(m_folder);
    useEveryCommand();
    // Closed before the second snapshot, so that anything the window does to the folder on closing
    // counts too.
    m_window->close();

    EXPECT_EQ(folderState(m_folder), before);
}

#ifdef Q_OS_WIN
// The read-only attribute is what a Windows user sets: the files are cleared of it again, or the
// temporary folder could not be removed.
TEST_F(ReadOnly, ReadOnlyAttributeIsKept)
{
    writeDrawings(m_folder);
    makeReadOnly(m_folder);
    openWindowOn(m_folder);
    useEveryCommand();
    m_window->close();
    for (const char *name : {"achse.drw", "kurz.drw", "leer.drw", "welle.drw"}) {
        const QString path = QDir::toNativeSeparators(m_folder + u'/' + QLatin1String(name));
        const DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()));
        // EXPECT, not ASSERT, so that after a failure the loop still clears the attribute from the
        // remaining files.
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY) << name;
        SetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()), FILE_ATTRIBUTE_NORMAL);
    }
}
#else
TEST_F(ReadOnly, VolumeMountedReadOnlyIsCheckedAsAnyOther)
{
    // Mounted before the drawings are written, since a mount hides whatever the folder held. The
    // volume goes at the end of the test body, while TearDown() destroys the window only later.
    TmpfsMount volume(m_folder);
    if (!volume.mounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    writeDrawings(m_folder);
    // Permissions must be set before the remount; afterwards chmod() would fail with EROFS.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder + u"/welle.drw"_qs).constData(), 0444), 0);
    ASSERT_TRUE(volume.makeReadOnly());
    const QByteArray probe = QFile::encodeName(m_folder + u"/achse.drw"_qs);
    // The mount needs root, whom mode 0444 does not stop, so a refused write has to prove the
    // volume read-only. EROFS tells this from other failures, such as a missing file.
    ASSERT_LT(::open(probe.constData(), O_WRONLY | O_CLOEXEC), 0);
    ASSERT_EQ(errno, EROFS);
    const auto before = folderState(m_folder);

    openWindowOn(m_folder);
    useEveryCommand();
    m_window->close();

    EXPECT_EQ(folderState(m_folder), before);
}
#endif

} // namespace
} // namespace blattwart::test
