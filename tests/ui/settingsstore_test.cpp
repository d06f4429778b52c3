#include <tests/support/printers.h>
#include <tests/support/world.h>

#include <ui/qsettingsstore.h>
#include <handlers/handlers.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace blattwart::test {
namespace {

// Qt fixes the config folder when the first QSettings object is made, so it is pointed at a
// temporary folder before any test runs; no test sees the user's own settings.
class ConfigHome final : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder->isValid());
        // The folder that the platform names for the user's settings files.
#ifdef Q_OS_WIN
        qputenv("APPDATA", QFile::encodeName(QDir::toNativeSeparators(folder->path())));
#else
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
#endif
    }
    void TearDown() override { folder.reset(); }

    static inline std::unique_ptr<QTemporaryDir> folder;
};

[[maybe_unused]] const auto *const configHome = ::testing::AddGlobalTestEnvironment(new ConfigHome);

const QString section = QStringLiteral("Optionen");
const QString dir1 = QStringLiteral("dir1");
const QString drive1 = QStringLiteral("drive1");

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        iniPath = QDir::toNativeSeparators(ConfigHome::folder->path() + QStringLiteral("/Morvanske.ini"));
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
