// SPDX-License-Identifier: MIT
#include <tests/support/printers.h>
#include <tests/support/settingshome.h>
#include <tests/support/world.h>

#include <ui/qsettingsstore.h>
#include <handlers/handlers.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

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

} // namespace
} // namespace blattwart::test
