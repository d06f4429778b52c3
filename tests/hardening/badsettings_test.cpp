// SPDX-License-Identifier: MIT
// The settings file holds what the program never wrote, or cannot be written at all. The
// program starts on the folder it was started in, says nothing on screen about contents it
// cannot make sense of, and still ends when it is closed; a store it cannot write is reported
// on standard error (and, when the user closes the window, in a box: tests/window).
#include "hardening.h"

#include <tests/support/settingshome.h>
#include <tests/support/testfiles.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

#include <random>
#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

using namespace std::chrono_literals;

QByteArray junk(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    for (std::size_t i = 0; i < size; ++i)
        bytes.append(char(random() & 0xFF));
    return bytes;
}

QByteArray withFolder(const QByteArray &dir1)
{
    return QByteArray("[Optionen]\ndir1=" + dir1 + "\ndrive1=/\n");
}

#ifndef Q_OS_WIN
// A folder chain deeper than the system lets a path name: it exists, but no call taking a
// whole path reaches it. Built and removed one level at a time.
class DeepFolder final {
public:
    DeepFolder(const QString &base, int levels)
    {
        const QByteArray name(200, 'x');
        int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_path = base;
        for (int level = 0; level < levels && fd >= 0; ++level) {
            if (::mkdirat(fd, name.constData(), 0755) != 0)
                break;
            m_fds.push_back(fd);
            fd = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            m_path += QLatin1Char('/') + QString::fromLatin1(name);
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~DeepFolder()
    {
        const QByteArray name(200, 'x');
        for (auto fd = m_fds.rbegin(); fd != m_fds.rend(); ++fd) {
            ::unlinkat(*fd, name.constData(), AT_REMOVEDIR);
            ::close(*fd);
        }
    }
    DeepFolder(const DeepFolder &) = delete;
    DeepFolder &operator=(const DeepFolder &) = delete;

    QString path() const { return m_path; }

private:
    QString m_path;
    std::vector<int> m_fds;
};
#endif

struct BadSettings {
    const char *Label;
    QByteArray (*Contents)(const WindowFolders &tree);
    // No folder can be read from the file: the default "C:\\" is, which is a folder on Windows.
    bool NoSavedFolder = false;
};

void PrintTo(const BadSettings &row, std::ostream *out) { *out << row.Label; }

const BadSettings BadSettingsRows[] = {
    {"BinaryJunk", [](const WindowFolders &) -> QByteArray { return junk(4096, 1); }, true},
    {"JunkInTheSection",
     [](const WindowFolders &) -> QByteArray { return "[Optionen]\n" + junk(512, 2) + "\ndir1=" + junk(300, 3); }},
    {"NulBytesAndNoLineEnd", [](const WindowFolders &) -> QByteArray { return QByteArray("[Optionen]\0dir1=\0\0\0", 18); },
     true},
    // Values QSettings reads as something other than a text.
    {"ListOfFolders",
     [](const WindowFolders &tree) -> QByteArray {
         const QByteArray folder = QFile::encodeName(tree.path(QStringLiteral("Zeichnungen")));
         return withFolder(folder + ", " + folder);
     }},
    {"Rectangle", [](const WindowFolders &) -> QByteArray { return withFolder("@Rect(1 2 3 4)"); }},
    {"VariantWithHugeCount",
     [](const WindowFolders &) -> QByteArray { return withFolder("@Variant(\\0\\0\\0\\xb\\0\\x7f\\xff\\xff\\xff)"); }},
    {"VariantOfUnknownType",
     [](const WindowFolders &) -> QByteArray { return withFolder("@Variant(\\0\\0\\xff\\xff\\0" + junk(64, 4).toHex() + ")"); }},
    {"CutVariant", [](const WindowFolders &) -> QByteArray { return withFolder("@Variant(\\0\\0"); }},
    {"NamesAFile",
     [](const WindowFolders &tree) -> QByteArray {
         return withFolder(QFile::encodeName(tree.path(QStringLiteral("Zeichnungen/welle.drw"))));
     }},
    {"Empty", [](const WindowFolders &) -> QByteArray { return withFolder(""); }},
    {"ThousandsOfCharacters",
     [](const WindowFolders &tree) -> QByteArray {
         QByteArray path = QFile::encodeName(tree.path());
         while (path.size() < 6000)
             path += "/Unterordner";
         return withFolder(path);
     }},
};

class StartWithSettings : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("Zeichnungen"), {QStringLiteral("welle.drw")});
        m_start = m_tree.makeFolder(QStringLiteral("start"));
        m_tree.enter(QStringLiteral("start"));
    }

    void startOn(const QByteArray &settings)
    {
        writeFile(settingsFile(), settings);
        startWindow();
    }

    // Started on the folder (the creation folder), nothing said; closing ends it and stores
    // that folder.
    void expectStartedQuietlyAndClosed(const QString &folder)
    {
        EXPECT_EQ(m_window->dirPath(), folder);
        EXPECT_EQ(m_window->driveValue(), rootDrive());
        EXPECT_EQ(status(), u"Status"_qs);
        int shown = 0;
        for (const QWidget *window : QApplication::topLevelWidgets())
            shown += window->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 1); // no message box

        ::testing::internal::CaptureStderr();
        m_window->close();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(m_window->isVisible());
        EXPECT_EQ(storedSetting(QStringLiteral("dir1")), folder);
        EXPECT_EQ(storedSetting(QStringLiteral("drive1")), rootDrive());
    }
    void expectStartedQuietlyAndClosed() { expectStartedQuietlyAndClosed(m_start); }

    QString m_start;
};

class StartWithBadSettings : public StartWithSettings, public ::testing::WithParamInterface<BadSettings> {};

TEST_P(StartWithBadSettings, StartsOnTheCreationFolderAndSaysNothing)
{
    startOn(GetParam().Contents(m_tree));
#ifdef Q_OS_WIN
    if (GetParam().NoSavedFolder) {
        expectStartedQuietlyAndClosed(QStringLiteral("C:\\"));
        return;
    }
#endif
    expectStartedQuietlyAndClosed();
}

INSTANTIATE_TEST_SUITE_P(Settings, StartWithBadSettings, ::testing::ValuesIn(BadSettingsRows),
                         [](const auto &row) { return std::string(row.param.Label); });

#ifndef Q_OS_WIN
TEST_F(StartWithSettings, FolderTooDeepForAPathIsNotRestored)
{
    const DeepFolder deep(m_tree.path(), 30); // about 6,000 characters
    ASSERT_GT(deep.path().size(), 4096);
    startOn(withFolder(QFile::encodeName(deep.path())));
    expectStartedQuietlyAndClosed();
}

// ----- the real program -----
// Closed by SIGTERM, and refused its store by an unprivileged user: POSIX only.

// The real program, started in folder with the given environment, asked to close by SIGTERM
// once it has set up its handling of it (as when the session ends).
struct ProgramRun {
    bool Ended = false;
    int ExitCode = -1;
    QString Stderr;
};

bool handlesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

ProgramRun runAndClose(const QStringList &command, const QString &folder,
                       const QProcessEnvironment &environment)
{
    ProgramRun run;
    QProcess program;
    program.setWorkingDirectory(folder);
    program.setProcessEnvironment(environment);
    program.start(command.first(), command.mid(1));
    if (!program.waitForStarted(20000))
        return run;
    for (int wait = 0; wait < 400 && !handlesSigterm(program.processId()); ++wait) {
        if (program.waitForFinished(50))
            break;
    }
    if (program.state() == QProcess::Running)
        ::kill(pid_t(program.processId()), SIGTERM);
    run.Ended = program.waitForFinished(20000);
    if (!run.Ended) {
        program.kill();
        program.waitForFinished();
    }
    run.ExitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.Stderr = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

QProcessEnvironment programEnvironment(const QString &home, const QString &config)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    keepSettingsIn(environment, config);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    return environment;
}

class RealProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Everyone may enter and read; only root may write.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
        for (const char *folder : {"home", "config", "start"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QLatin1String(folder)));
    }
    QString path(const char *relative) const { return m_dir.filePath(QLatin1String(relative)); }

    QTemporaryDir m_dir;
};

TEST_F(RealProgram, JunkSettingsStartOnTheCreationFolderAndAreWrittenAnew)
{
    const QString ini = path("config/Morvanske.ini");
    writeFile(ini, junk(4096, 5));

    const ProgramRun run = runAndClose({QStringLiteral(BLATTWART_PROGRAM)}, path("start"),
                                       programEnvironment(path("home"), path("config")));

    ASSERT_TRUE(run.Ended) << "the program did not end";
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    EXPECT_FALSE(run.Stderr.contains(u"nicht gespeichert"_qs)) << run.Stderr.toStdString();
    QSettings saved(ini, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("Optionen/dir1")).toString(), path("start"));
}

struct ReadOnlyStore {
    const char *Label;
    QByteArray Contents; // of the settings file; null: there is none
};

void PrintTo(const ReadOnlyStore &row, std::ostream *out) { *out << row.Label; }

class UnwritableStore : public RealProgram, public ::testing::WithParamInterface<ReadOnlyStore> {};

// As a user who may read the config folder but not write it.
TEST_P(UnwritableStore, IsReportedOnStandardErrorAndTheProgramStillEnds)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the program as another user";
    const QStringList asNobody = asNobodyCommand();
    if (asNobody.isEmpty())
        GTEST_SKIP() << "no setpriv";
    // A copy beside the settings, so that the build tree need not be open to that user (it may
    // lie below a private home folder).
    const QString program = path("blattwart");
    ASSERT_TRUE(QFile::copy(QStringLiteral(BLATTWART_PROGRAM), program));
    ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    if (QProcess::execute(asNobody.first(), asNobody.mid(1) + QStringList{QStringLiteral("test"), QStringLiteral("-x"), program})
        != 0)
        GTEST_SKIP() << "the unprivileged user cannot reach " << program.toStdString();

    const QString ini = path("config/Morvanske.ini");
    if (!GetParam().Contents.isNull())
        writeFile(ini, GetParam().Contents);

    const ProgramRun run = runAndClose(asNobody + QStringList{program},
                                       path("start"), programEnvironment(path("home"), path("config")));

    ASSERT_TRUE(run.Ended) << "the program did not end";
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    // Closed by the signal, as when the session ends: no box waits for an answer, the message
    // goes to standard error.
    EXPECT_TRUE(run.Stderr.contains(u"Die Einstellungen konnten nicht gespeichert werden: "_qs + ini
                                    + u": keine Schreibberechtigung im Ordner "_qs + path("config")))
        << run.Stderr.toStdString();
    EXPECT_TRUE(run.Stderr.contains(ini)) << run.Stderr.toStdString();
    if (GetParam().Contents.isNull()) {
        EXPECT_FALSE(QFile::exists(ini));
    } else {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), GetParam().Contents);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnwritableStore,
    ::testing::Values(ReadOnlyStore{"NoFile", QByteArray()},
                      ReadOnlyStore{"SavedFolder", "[Optionen]\ndir1=/\ndrive1=/\n"},
                      ReadOnlyStore{"Junk", junk(1024, 6)}),
    [](const auto &row) { return std::string(row.param.Label); });
#endif

} // namespace
} // namespace blattwart::test
