// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>
#include <tests/support/settingshome.h>
#include <tests/support/testfiles.h>
#include <tests/support/watchdog.h>
#include <tests/support/world.h>

#include <engine/filenames.h>
#include <ui/qsettingsstore.h>
#include <ui/settingstext.h>
#include <handlers/handlers.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace blattwart::test {
namespace {

const QString section = QStringLiteral("Optionen");
const QString dir1 = QStringLiteral("dir1");
const QString drive1 = QStringLiteral("drive1");

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        iniPath = settingsFile();
        ASSERT_EQ(QSettingsStore().location(), iniPath);
        removeIni();
    }
    void TearDown() override { removeIni(); }

    void removeIni()
    {
        QDir(iniPath).removeRecursively();
        QFile::remove(iniPath);
    }

    QString iniText() const
    {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QByteArray iniBytes() const
    {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString iniPath;
};

TEST_F(SettingsStoreTest, KeepsItsValuesInTheApplicationsIniFileUnderTheSection)
{
    QSettingsStore store;
    ASSERT_TRUE(store.write(section, dir1, QStringLiteral("/home/k")));

    const QString text = iniText();
    EXPECT_TRUE(text.contains(QStringLiteral("[Optionen]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("dir1=/home/k"))) << text.toStdString();
}

TEST_F(SettingsStoreTest, AnAbsentKeyGivesTheReadersDefault)
{
    QSettingsStore store;
    EXPECT_EQ(store.read(section, dir1, QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    EXPECT_EQ(store.read(section, drive1, QStringLiteral("C:")), QStringLiteral("C:"));
}

class SettingsRoundTripTest : public SettingsStoreTest,
                              public ::testing::WithParamInterface<const char16_t *> {};

TEST_P(SettingsRoundTripTest, AValueComesBackUnchangedAfterARestart)
{
    const QString value = QString::fromUtf16(GetParam());
    {
        QSettingsStore store;
        ASSERT_TRUE(store.write(section, dir1, value));
        ASSERT_TRUE(store.write(section, dir1, value)); // writing again replaces
    }
    // Qt keeps a file it has read while its time and size stay; an older time makes the next
    // store read it from the disk, as a new start of the program does.
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    QSettingsStore restarted;
    EXPECT_EQ(restarted.read(section, dir1, QStringLiteral("default")), value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsRoundTripTest,
    ::testing::Values(u"C:\\", u"C:\\Zeichnungen\\Alt", u"\\\\server\\share", u"c: [Daten]",
                      u"/", u"/home/k/Zeichnungen", u"/media/usb stick/Ä ß œ",
                      u"/home/k/Teile, alt", u"/home/k/\"zitiert\"", u" leer ", u"#a;b=c",
                      u"@Variant(x)", u"",
                      // A folder name that is no UTF-8 (a Latin-1 ü), kept as its byte.
                      u"/home/k/Entw\xdcfcrfe", u"@ByteArray(x)"));

// A file written by hand (or by a deployment script), with single backslashes as Windows paths
// are written, is read as it stands; what the store writes itself (backslashes doubled) as
// before. Both forms on every platform.
struct HandWritten {
    const char *Label;
    QByteArray Contents;
    const char16_t *Folder; // dir1 read back
    const char16_t *Drive;  // drive1 read back; "default" when absent
};

void PrintTo(const HandWritten &row, std::ostream *out) { *out << row.Label; }

const HandWritten HandWrittenRows[] = {
    {"FolderWithSingleBackslashes", "[Optionen]\r\ndir1=C:\\Zeichnungen\\Unterordner\r\ndrive1=c:\r\n",
     u"C:\\Zeichnungen\\Unterordner", u"c:"},
    {"NetworkFolder", "[Optionen]\ndir1=\\\\server\\share\\Zeichnungen\n",
     u"\\\\server\\share\\Zeichnungen", u"default"},
    // A backslash at the end of a line does not take the next line in.
    {"DriveRoot", "[Optionen]\ndir1=C:\\\ndrive1=C:\n", u"C:\\", u"C:"},
    // Not a tab and a line feed: a person's "\t" and "\n" of a folder's name.
    {"LettersAfterBackslashesThatTheEscapingKnows", "[Optionen]\ndir1=C:\\temp\\neu\\alt\n",
     u"C:\\temp\\neu\\alt", u"default"},
    {"QuotedWithBlanks", "[Optionen]\ndir1 = \"C:\\Program Files\\Zeichnungen\"\ndrive1 = c:\n",
     u"C:\\Program Files\\Zeichnungen", u"c:"},
    {"OnlyTheSectionOfTheProgram", "[Andere]\ndir1=X:\\a\n[Optionen]\ndir1=D:\\b\n", u"D:\\b", u"default"},
    // As the store writes them.
    {"WrittenByTheStore", "[Optionen]\ndir1=C:\\\\Zeichnungen\\\\Alt\ndrive1=c:\n", u"C:\\Zeichnungen\\Alt", u"c:"},
    {"NetworkFolderWrittenByTheStore", "[Optionen]\ndir1=\\\\\\\\server\\\\share\n", u"\\\\server\\share",
     u"default"},
    {"QuotedByTheStore", "[Optionen]\ndir1=\"/home/k/Teile, alt\"\n", u"/home/k/Teile, alt", u"default"},
    {"QuoteEscapedByTheStore", "[Optionen]\ndir1=/home/k/\\\"zitiert\\\"\n", u"/home/k/\"zitiert\"", u"default"},
};

class HandWrittenSettings : public SettingsStoreTest, public ::testing::WithParamInterface<HandWritten> {};

TEST_P(HandWrittenSettings, AreReadAsWrittenAndWrittenBackSoThatTheyReadTheSame)
{
    const HandWritten &row = GetParam();
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.Contents);
    }
    QString folder;
    {
        QSettingsStore store;
        folder = store.read(section, dir1, u"default"_qs);
        EXPECT_EQ(folder, QString::fromUtf16(row.Folder));
        EXPECT_EQ(store.read(section, drive1, u"default"_qs), QString::fromUtf16(row.Drive));
        EXPECT_EQ(store.readProblem(), QString());
        // The closing writes the value back in the store's own form.
        ASSERT_TRUE(store.write(section, dir1, folder));
    }
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    QSettingsStore restarted;
    EXPECT_EQ(restarted.read(section, dir1, u"default"_qs), folder);
}

INSTANTIATE_TEST_SUITE_P(Files, HandWrittenSettings, ::testing::ValuesIn(HandWrittenRows),
                         [](const auto &row) { return std::string(row.param.Label); });

TEST_F(SettingsStoreTest, TheFolderAndDriveSurviveARestartOfTheWindow)
{
    World world(PathStyle::Posix);
    {
        auto controls = world.controls();
        QSettingsStore store;
        loadHandler(*controls, store, DirExists);
        controls->userPicksDrive(world.driveB);
        controls->userOpensFolder(world.folderB);
        unloadHandler(*controls, store, [] {});
    }
    auto controls = world.controls();
    QSettingsStore store;

    loadHandler(*controls, store, DirExists);

    EXPECT_EQ(controls->dirPath(), world.folderB);
    EXPECT_EQ(controls->driveValue(), world.driveB);
    EXPECT_EQ(controls->fileFolder(), world.folderB);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsReportedOnStandardErrorAndTheClosingGoesOn)
{
    // A folder where the file belongs: no write can succeed, not even as root.
    ASSERT_TRUE(QDir().mkpath(iniPath));
    World world(PathStyle::Posix);
    auto controls = world.controls();
    QSettingsStore store;
    int closings = 0;

    ::testing::internal::CaptureStderr();
    unloadHandler(*controls, store, [&] { ++closings; });
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(closings, 1);
    EXPECT_NE(err.find(iniPath.toStdString()), std::string::npos) << err;
    EXPECT_NE(err.find("ein Ordner, keine Datei"), std::string::npos) << err;
    EXPECT_TRUE(QFileInfo(iniPath).isDir());
}

TEST_F(SettingsStoreTest, ADamagedFileIsWrittenAnewWithoutAComplaint)
{
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Optionen\n\x01garbage\n=\n[[[");
    file.close();
    World world(PathStyle::Posix);
    auto controls = world.controls();

    {
        QSettingsStore store;
        ::testing::internal::CaptureStderr();
        unloadHandler(*controls, store, [] {});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    QSettingsStore restarted;
    EXPECT_EQ(restarted.read(section, dir1, QString()), world.home);
    EXPECT_EQ(restarted.read(section, drive1, QString()), world.driveA);
}

// ----- the file stays the user's -----

// The values are written as Qt's settings have always written them, so that earlier versions
// of the program read them.
class EscapedAsBefore : public ::testing::TestWithParam<const char16_t *> {};

TEST_P(EscapedAsBefore, IsTheLineQtsSettingsWriteAndReadsBack)
{
    const QString value = QString::fromUtf16(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("qt.ini"));
    {
        QSettings qt(file, QSettings::IniFormat);
        const bool asBytes = holdsKeptBytes(value)
            || std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        qt.setValue(QStringLiteral("Optionen/dir1"), asBytes ? QVariant(nameToBytes(value)) : QVariant(value));
    }
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray line;
    for (const QByteArray &each : written.readAll().split('\n')) {
        if (each.startsWith("dir1="))
            line = each.sliced(5).trimmed();
    }
    EXPECT_EQ(settingstext::escapedValue(value).toUtf8(), line);
    EXPECT_EQ(settingstext::unescapedValue(settingstext::escapedValue(value)), value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapedAsBefore,
    ::testing::Values(u"C:\\", u"\\\\server\\share", u"/home/k/Teile, alt", u"/home/k/\"zitiert\"", u" leer ",
                      u"#a;b=c", u"@Variant(x)", u"", u"/media/Ä ß œ Ω 😀", u"/home/k/Entw\xdcfcrfe",
                      u"/home/k/\xdcfc" u"abc", u"Tab\tund\nZeile", u"@ByteArray(x)"));

// The text of a settings file as a person keeps it, with the two values in it.
QString userFile(const QString &folder, const QString &drive, const QString &lineEnd)
{
    return QStringLiteral("; Zeichnungspr\u00fcfer, von Hand gepflegt") + lineEnd + lineEnd
        + QStringLiteral("[Andere]") + lineEnd + QStringLiteral("notiz=M\u00fcller") + lineEnd + lineEnd
        + QStringLiteral("[Optionen]") + lineEnd + QStringLiteral("dir1=") + folder + lineEnd
        + QStringLiteral("drive1 = ") + drive + lineEnd + lineEnd + QStringLiteral("# Ende") + lineEnd;
}

enum class Saved { Ansi, Utf8, Utf8Mark, Utf16LE, Utf16BE };

// The bytes as the editor saves them; ANSI is Windows-1252 (Latin-1 for these characters).
QByteArray savedAs(const QString &text, Saved saved)
{
    switch (saved) {
    case Saved::Ansi:
        return text.toLatin1();
    case Saved::Utf8:
        return text.toUtf8();
    case Saved::Utf8Mark:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Saved::Utf16LE:
        return "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text));
    case Saved::Utf16BE:
        return "\xFE\xFF" + QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text));
    }
    return {};
}

struct UserEncoding {
    const char *Label;
    Saved Encoding;
    const char *LineEnd;
};

void PrintTo(const UserEncoding &row, std::ostream *out) { *out << row.Label; }

class UsersEncoding : public SettingsStoreTest, public ::testing::WithParamInterface<UserEncoding> {
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_folder = nativeFolder(m_dir.path(), QStringLiteral("Gr\u00f6\u00dfe"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }
    QTemporaryDir m_dir;
    QString m_folder;
};

// The folder is restored from the file as the editor saved it, with the path as a person
// writes it (single backslashes on Windows); the closing changes the two values and no other
// byte.
TEST_P(UsersEncoding, RestoresItsFolderAndKeepsEveryOtherByte)
{
    const UserEncoding &row = GetParam();
    const QString lineEnd = QString::fromLatin1(row.LineEnd);
    writeFile(iniPath, savedAs(userFile(m_folder, rootDrive(), lineEnd), row.Encoding));
    const QString newFolder = nativeFolder(m_dir.path(), QStringLiteral("Neu"));
    const QString newDrive = rootDrive().toUpper();
    {
        QSettingsStore store;
        EXPECT_EQ(store.read(section, dir1, u"default"_qs), m_folder);
        EXPECT_EQ(store.read(section, drive1, u"default"_qs), rootDrive());
        EXPECT_EQ(store.readProblem(), QString());
        ASSERT_TRUE(store.writeAll(section, {{dir1, newFolder}, {drive1, newDrive}})) << store.writeProblem().toStdString();
    }
    EXPECT_EQ(iniBytes(), savedAs(userFile(settingstext::escapedValue(newFolder), settingstext::escapedValue(newDrive), lineEnd),
                                  row.Encoding));
    QSettingsStore restarted;
    EXPECT_EQ(restarted.read(section, dir1, u"default"_qs), newFolder);
    EXPECT_EQ(restarted.read(section, drive1, u"default"_qs), newDrive);
    EXPECT_EQ(restarted.read(QStringLiteral("Andere"), QStringLiteral("notiz"), u"default"_qs), u"M\u00fcller"_qs);
}

INSTANTIATE_TEST_SUITE_P(Files, UsersEncoding,
                         ::testing::Values(UserEncoding{"AnsiWithUmlauts", Saved::Ansi, "\r\n"},
                                           UserEncoding{"Utf8", Saved::Utf8, "\n"},
                                           UserEncoding{"Utf8Crlf", Saved::Utf8, "\r\n"},
                                           UserEncoding{"Utf8WithMark", Saved::Utf8Mark, "\r\n"},
                                           UserEncoding{"Utf16LE", Saved::Utf16LE, "\r\n"},
                                           UserEncoding{"Utf16BE", Saved::Utf16BE, "\n"}),
                         [](const auto &row) { return std::string(row.param.Label); });

// A folder that the file's code page has no character for: the file goes over to UTF-8 with
// its mark, and each of the user's characters stays.
TEST_F(SettingsStoreTest, AValueTheAnsiFileCannotHoldTurnsItIntoUtf8WithItsMark)
{
    writeFile(iniPath, savedAs(userFile(QStringLiteral("/alt"), QStringLiteral("/"), u"\r\n"_qs), Saved::Ansi));
    const QString folder = QStringLiteral("/Zeichnungen/\u03a9mega");
    QSettingsStore store;
    ASSERT_TRUE(store.writeAll(section, {{dir1, folder}, {drive1, u"/"_qs}}));
    EXPECT_EQ(iniBytes(), savedAs(userFile(folder, QStringLiteral("/"), u"\r\n"_qs), Saved::Utf8Mark));
}

// Where the lines go that the file did not have yet.
struct Added {
    const char *Label;
    const char *Before;
    const char *After;
    bool NoLineEndYet = false; // new lines end as the platform's text files do: "\n" stands for it
};

void PrintTo(const Added &row, std::ostream *out) { *out << row.Label; }

class AddedLines : public ::testing::TestWithParam<Added> {};

TEST_P(AddedLines, GoWhereAPersonWouldPutThem)
{
    const QString after = settingstext::withValues(QString::fromUtf8(GetParam().Before), section,
                                                   {{dir1, u"/neu"_qs}, {drive1, u"/"_qs}});
    QString expected = QString::fromUtf8(GetParam().After);
#ifdef Q_OS_WIN
    if (GetParam().NoLineEndYet)
        expected.replace(u"\n"_qs, u"\r\n"_qs);
#endif
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AddedLines,
    ::testing::Values(
        Added{"NoGroupYet", "[Andere]\r\nx=1\r\n", "[Andere]\r\nx=1\r\n\r\n[Optionen]\r\ndir1=/neu\r\ndrive1=/\r\n"},
        Added{"NoLineEndAtTheEnd", "; nur ein Kommentar", "; nur ein Kommentar\n\n[Optionen]\ndir1=/neu\ndrive1=/\n", true},
        Added{"DriveMissing", "[Optionen]\ndir1=/alt\n; Kommentar\n\n[Andere]\nx=1",
              "[Optionen]\ndir1=/neu\ndrive1=/\n; Kommentar\n\n[Andere]\nx=1"},
        Added{"GroupTwiceTheLastWins", "[Optionen]\ndrive1=c:\n[Andere]\n[Optionen]\ndir1=/alt",
              "[Optionen]\ndrive1=/\n[Andere]\n[Optionen]\ndir1=/neu"},
        Added{"OnlyTheLastOfTwoLines", "[Optionen]\ndir1=/a\ndir1 = /b\r\ndrive1=\n",
              "[Optionen]\ndir1=/a\ndir1 = /neu\r\ndrive1=/\n"},
        Added{"OtherGroupsSameKeys", "[Optionen2]\ndir1=/x\n[Optionen]\n", "[Optionen2]\ndir1=/x\n[Optionen]\ndir1=/neu\ndrive1=/\n"},
        Added{"EmptyFile", "", "[Optionen]\ndir1=/neu\ndrive1=/\n", true}),
    [](const auto &row) { return std::string(row.param.Label); });

// ----- the size bound: never a file that the next start would refuse -----

// A settings file of exactly size bytes holding dir1=/x.
QByteArray fileOfSize(qsizetype size)
{
    QByteArray bytes = "[Optionen]\ndir1=/x\ndrive1=/\n; ";
    bytes += QByteArray(size - bytes.size() - 1, 'x') + '\n';
    return bytes;
}

TEST_F(SettingsStoreTest, AFileOfExactly64KiBIsReadAndOneByteMoreIsNot)
{
    writeFile(iniPath, fileOfSize(65536));
    {
        QSettingsStore store;
        EXPECT_EQ(store.read(section, dir1, u"default"_qs), u"/x"_qs);
        EXPECT_EQ(store.readProblem(), QString());
    }
    writeFile(iniPath, fileOfSize(65537));
    QSettingsStore store;
    EXPECT_EQ(store.read(section, dir1, u"default"_qs), u"default"_qs);
    EXPECT_EQ(store.readProblem(), u"gr\u00f6\u00dfer als 64 KiB"_qs);
    EXPECT_FALSE(store.write(section, dir1, u"/y"_qs));
    EXPECT_EQ(iniBytes(), fileOfSize(65537));
}

TEST_F(SettingsStoreTest, AClosingThatReaches64KiBWritesAndOneThatPassesItWritesNothingAndSaysWhy)
{
    writeFile(iniPath, fileOfSize(65536 - 4));
    {
        QSettingsStore store;
        ASSERT_TRUE(store.writeAll(section, {{dir1, u"/x1234"_qs}, {drive1, u"/"_qs}})) << store.writeProblem().toStdString();
    }
    ASSERT_EQ(iniBytes().size(), 65536);
    const QByteArray full = iniBytes();
    QSettingsStore store;
    EXPECT_EQ(store.read(section, dir1, u"default"_qs), u"/x1234"_qs);
    // One byte too many; the drive alone (one byte shorter) would fit: neither is written.
    EXPECT_FALSE(store.writeAll(section, {{dir1, u"/x123456"_qs}, {drive1, u""_qs}}));
    EXPECT_EQ(store.writeProblem(), u"mit den neuen Werten w\u00e4re die Datei gr\u00f6\u00dfer als 64 KiB"_qs);
    EXPECT_EQ(iniBytes(), full);
}

// ----- the lock beside the file -----

struct LeftLock {
    const char *Label;
    QByteArray (*Contents)();
};

void PrintTo(const LeftLock &row, std::ostream *out) { *out << row.Label; }

class LockLeftBehind : public SettingsStoreTest, public ::testing::WithParamInterface<LeftLock> {};

// What a program killed between the lock's creation and its process number leaves, a lock of
// a process that is gone, a home copied from another machine: the closing writes all the same,
// after a second at most (the watchdog ends the test long before Qt's 30 s would).
TEST_P(LockLeftBehind, DoesNotHoldTheClosing)
{
    const QString lock = iniPath + QStringLiteral(".lock");
    writeFile(lock, GetParam().Contents()); // just now: not old by its time
    const auto removeLock = qScopeGuard([&] { QFile::remove(lock); });
    QSettingsStore store;
    {
        const Watchdog watchdog(10, "a closing beside a lock left behind");
        ASSERT_TRUE(store.writeAll(section, {{dir1, u"/neu"_qs}, {drive1, u"/"_qs}})) << store.writeProblem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_EQ(QSettingsStore().read(section, dir1, u"default"_qs), u"/neu"_qs);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockLeftBehind,
    ::testing::Values(LeftLock{"Empty", [] { return QByteArray(); }},
                      LeftLock{"OfAProcessThatIsGone",
                               [] { return QByteArray("2147483632\nblattwart\n" + QSysInfo::machineHostName().toUtf8() + "\n"); }},
                      LeftLock{"FromAnotherMachine", [] { return QByteArray("1\nblattwart\nanderer-rechner-im-netz\n"); }}),
    [](const auto &row) { return std::string(row.param.Label); });

#ifndef Q_OS_WIN
// Written through a new file renamed into its place: the user's permissions stay.
TEST_F(SettingsStoreTest, TheFilesPermissionsStay)
{
    writeFile(iniPath, "[Optionen]\ndir1=/alt\n");
    ASSERT_EQ(::chmod(QFile::encodeName(iniPath).constData(), 0600), 0);
    ASSERT_TRUE(QSettingsStore().writeAll(section, {{dir1, u"/neu"_qs}, {drive1, u"/"_qs}}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(iniPath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(iniBytes(), QByteArray("[Optionen]\ndir1=/neu\ndrive1=/\n"));
}

// A FIFO in the lock's place is never opened: reading it would wait for a writer for ever.
TEST_F(SettingsStoreTest, AFifoInTheLocksPlaceIsToldAndNothingIsWritten)
{
    const QString lock = iniPath + QStringLiteral(".lock");
    writeFile(iniPath, "[Optionen]\ndir1=/alt\n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
    const auto removeLock = qScopeGuard([&] { QFile::remove(lock); });
    QSettingsStore store;
    {
        const Watchdog watchdog(10, "a closing beside a FIFO as its lock");
        EXPECT_FALSE(store.writeAll(section, {{dir1, u"/neu"_qs}, {drive1, u"/"_qs}}));
    }
    EXPECT_EQ(store.writeProblem(), u"die Sperrdatei "_qs + lock + u" ist eine benannte Pipe (FIFO), keine Datei"_qs);
    EXPECT_EQ(iniBytes(), QByteArray("[Optionen]\ndir1=/alt\n"));
}
#endif

} // namespace
} // namespace blattwart::test
