// SPDX-License-Identifier: MIT
// The window on a real SMB share (run by tests/smb/window_smb_test.sh inside scripts/with-smb;
// skipped elsewhere): the drive list offers the smbnetfs mount, the window opens the share and
// sweeps it as it sweeps the same folder read locally; the drive list opens while the server
// is stopped; and a click, a sweep or a folder opened while the server is stopped (SIGSTOP, a
// server that stops answering) leave a window that can be closed at once, its settings saved.

#include <tests/support/windowtest.h>

#include <ui/drivelist.h>
#include <ui/form1.h>

#include <handlers/statustexts.h>
#include <tests/support/settingshome.h>
#include <tests/support/testdrawings.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// The state letter of a process or thread from its stat file ('T': stopped), or 0.
char processState(const QString &statFile)
{
    QFile file(statFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const qsizetype end = stat.lastIndexOf(") ");
    return end < 0 || end + 2 >= stat.size() ? 0 : stat.at(end + 2);
}

// Stops every process of smbd's process group: smbd serves each client connection (the mount's
// among them) from a child of its own, so the parent alone would leave the share answering.
// SIGSTOP arrives when it arrives: true once each process is seen stopped.
bool stopServer(int group)
{
    if (::kill(-group, SIGSTOP) != 0)
        return false;
    for (int tries = 0; tries < 500; ++tries) {
        bool allStopped = true;
        const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &pid : processes) {
            if (pid.toInt() <= 0 || ::getpgid(pid.toInt()) != group)
                continue;
            if (processState(QStringLiteral("/proc/%1/stat").arg(pid)) != 'T')
                allStopped = false;
        }
        if (allStopped)
            return true;
        ::usleep(10000);
    }
    return false;
}

// Whether a thread of this process is held by a file system: waiting for FUSE's answer, or in
// an uninterruptible wait (a page being read).
bool heldInRead()
{
    const QString tasks = QStringLiteral("/proc/self/task");
    const QStringList threads = QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &thread : threads) {
        QFile wchan(tasks + u'/' + thread + QStringLiteral("/wchan"));
        if (wchan.open(QIODevice::ReadOnly) && wchan.readAll().trimmed() == "request_wait_answer")
            return true;
        if (processState(tasks + u'/' + thread + QStringLiteral("/stat")) == 'D')
            return true;
    }
    return false;
}

class Form1OnShare : public WindowOnFolder {
protected:
    void SetUp() override
    {
        m_share = qEnvironmentVariable("BLATTWART_SMB_SHARE");
        m_mount = qEnvironmentVariable("BLATTWART_SMB_MOUNT");
        m_local = qEnvironmentVariable("BLATTWART_SMB_LOCAL");
        m_server = qEnvironmentVariableIntValue("BLATTWART_SMBD_PID");
        if (m_share.isEmpty() || m_mount.isEmpty() || m_local.isEmpty() || m_server <= 0)
            GTEST_SKIP() << "no SMB share (tests/smb/window_smb_test.sh runs this on one)";
        WindowOnFolder::SetUp();
        m_drives = systemDriveSource();
    }

    QStringList listedDrives() const
    {
        return m_window->findChild<DriveList *>(QStringLiteral("Drive1"))->drives();
    }

    // What a sweep of folder shows: the mismatch list, the counter and the status line.
    QStringList sweep(const QString &folder)
    {
        m_window->setDirPath(folder);
        EXPECT_EQ(m_window->dirPath(), folder);
        pressSweep();
        return mismatchRows() + QStringList{m_counter->text(), status()};
    }

    QString m_share, m_mount, m_local;
    int m_server = 0;
};

enum class Stuck { Click, Sweep, FolderOpen, DrivePick, Drop };

// The server stopped while the window reads from it (a click, a sweep, a folder opened by a
// double-click, a drive picked, a folder dropped on the window): once a thread is held in
// the read, the window is closed as its close button closes it. It goes off the screen with
// the folder saved, without waiting for the read; the server goes on (SIGCONT) only then, or
// after 10 s at the latest, so that a window that does not answer fails the test instead of
// hanging it.
class StoppedServer : public Form1OnShare, public testing::WithParamInterface<Stuck> {
protected:
    void TearDown() override
    {
        letGo();
        if (m_helper.joinable())
            m_helper.join();
        if (m_server > 0)
            ::kill(-m_server, SIGCONT);
        Form1OnShare::TearDown();
    }

    void letGo()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
    }

    void goOnAtTheLatestIn10s()
    {
        m_helper = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; });
            m_letGo = true;
            lock.unlock();
            ::kill(-m_server, SIGCONT);
        });
    }

    std::thread m_helper;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_letGo = false; // guarded by m_mutex
};

TEST_P(StoppedServer, TheWindowClosesAtOnceWithItsSettingsSaved)
{
    const Stuck stuck = GetParam();
    // A folder of the share mounted on its own: its root asks the server (the smbnetfs mount's
    // root lists the servers it knows by itself).
    const QString bound = qEnvironmentVariable("BLATTWART_SMB_BOUND");
    if (stuck == Stuck::DrivePick && bound.isEmpty())
        GTEST_SKIP() << "no folder of the share mounted on its own (no mount namespace here)";
    // Fresh drawings, which no one has read through the share yet.
    const QString name = QStringLiteral("frisch-%1-%2").arg(int(stuck)).arg(::getpid());
    ASSERT_TRUE(QDir(m_local).mkpath(name + QStringLiteral("/tiefer")));
    writeDrawing(m_local + u'/' + name + QStringLiteral("/achse.drw"), "NABE");
    writeDrawing(m_local + u'/' + name + QStringLiteral("/tiefer/welle.drw"), "WELLE");
    const QString folder = m_share + u'/' + name;
    startWindow();
    m_window->setDirPath(folder);
    ASSERT_EQ(fileRows(), QStringList{u"achse.drw"_qs});
    const int below = dirRows().indexOf(folder + QStringLiteral("/tiefer"));
    ASSERT_GE(below, 0) << dirRows().join(u'|').toStdString();
    const QString drive = m_window->driveValue();

    EndingWhileWaiting ending;
    // In the program the process ends there; the test lets the server go on instead.
    recordEndingWhileWaiting(
        *m_window, ending,
        [this] {
            const std::lock_guard lock(m_mutex);
            return m_letGo;
        },
        [this] { letGo(); });
    QWindow *window = m_window->windowHandle();
    ASSERT_NE(window, nullptr);
    // A timer of the window's thread, which fires only while the window answers.
    // Held in 30 polls in a row: a thread waits for the stopped server, not for an answer that
    // smbnetfs gives from what it knows (which a loaded machine may take a while to give).
    QTimer poll;
    poll.setInterval(10);
    int heldPolls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        heldPolls = heldInRead() ? heldPolls + 1 : 0;
        if (heldPolls < 30)
            return;
        poll.stop();
        QCoreApplication::postEvent(window, new QCloseEvent);
    });
    ASSERT_TRUE(stopServer(m_server));
    goOnAtTheLatestIn10s();
    poll.start();
    switch (stuck) {
    case Stuck::Click: clickFile(0); break;
    case Stuck::Sweep: pressSweep(); break;
    case Stuck::FolderOpen: doubleClickDir(below); break;
    case Stuck::DrivePick: pickDrive(bound); break;
    case Stuck::Drop: {
        // As a file manager drops a folder on the window.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder + QStringLiteral("/tiefer"))});
        const QPoint centre = m_window->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window.get(), &dropped);
        break;
    }
    }

    EXPECT_TRUE(ending.ended) << "the window was not closed while the server was stopped; it shows " << m_window->dirPath().toStdString() << ", " << status().toStdString();
    EXPECT_FALSE(ending.readLetGo) << "the close waited for the server";
    EXPECT_FALSE(ending.visible);
    // The folder the window showed: one being opened is not shown before its listing is there.
    EXPECT_EQ(ending.savedFolder, folder);
    // With the drive of that folder, also where another drive was being picked.
    EXPECT_EQ(ending.savedDrive, drive);
}

INSTANTIATE_TEST_SUITE_P(Handlers, StoppedServer,
                         testing::Values(Stuck::Click, Stuck::Sweep, Stuck::FolderOpen, Stuck::DrivePick, Stuck::Drop),
                         [](const testing::TestParamInfo<Stuck> &row) {
                             switch (row.param) {
                             case Stuck::Click: return std::string("Click");
                             case Stuck::Sweep: return std::string("Sweep");
                             case Stuck::FolderOpen: return std::string("FolderOpen");
                             case Stuck::DrivePick: return std::string("DrivePick");
                             case Stuck::Drop: return std::string("Drop");
                             }
                             return std::string();
                         });

TEST_F(Form1OnShare, TheDriveListOffersTheShareAndTheWindowOpensAndSweepsIt)
{
    startWindow();
    const QStringList local = sweep(m_local);
    ASSERT_GE(local.size(), 3) << local.join(u'|').toStdString();

    pickDrive(m_mount); // listed from the start, and still there once the popup has read the drives
    EXPECT_TRUE(listedDrives().contains(m_mount)) << listedDrives().join(u' ').toStdString();
    EXPECT_EQ(m_window->dirPath(), m_mount);
    EXPECT_EQ(m_window->driveValue(), m_mount);

    EXPECT_EQ(sweep(m_share), local);
    m_window->setDirPath(m_share);
    EXPECT_EQ(fileRows().size(), 5);
}

// A server that stops answering (SIGSTOP) beside the window: opening the drive list asks no
// share, so it opens, and lists the shares by their paths (BLATTWART_SMB_BOUND: a folder of the
// share mounted on its own, whose every question goes to the server).
TEST_F(Form1OnShare, TheDriveListOpensWithTheServerStopped)
{
    startWindow();
    const QString bound = qEnvironmentVariable("BLATTWART_SMB_BOUND");
    ASSERT_EQ(::kill(-m_server, SIGSTOP), 0);
    const auto goOn = qScopeGuard([this] { ::kill(-m_server, SIGCONT); });

    auto *drives = m_window->findChild<DriveList *>(QStringLiteral("Drive1"));
    drives->showPopup();
    drives->hidePopup();
    EXPECT_TRUE(drives->drives().contains(m_mount)) << drives->drives().join(u' ').toStdString();
    if (!bound.isEmpty()) {
        EXPECT_TRUE(drives->drives().contains(bound)) << drives->drives().join(u' ').toStdString();
    }
}

// The saved folder on a server that has stopped answering: the window comes up all the same, on
// the folder it was started in, and says "Verzeichnis nicht lesbar !".
TEST_F(Form1OnShare, ASavedFolderOnTheStoppedServerDoesNotKeepTheWindowFromComingUp)
{
    storeSetting(QStringLiteral("dir1"), m_share);
    m_tree.enter(QString());
    ASSERT_EQ(::kill(-m_server, SIGSTOP), 0);
    const auto goOn = qScopeGuard([this] { ::kill(-m_server, SIGCONT); });

    startWindow();
    EXPECT_EQ(m_window->dirPath(), m_tree.path());
    EXPECT_EQ(status(), QString::fromUtf16(FolderUnreadableText));
}

// Started on a folder of the stopped server (blattwart FOLDER): the window comes up all the
// same, on the folder it was started in, and says "Verzeichnis nicht lesbar !".
TEST_F(Form1OnShare, StartedOnAFolderOfTheStoppedServerTheWindowComesUp)
{
    const QString name = QStringLiteral("frisch-start-%1").arg(::getpid());
    ASSERT_TRUE(QDir(m_local).mkdir(name));
    m_startPlace = m_share + u'/' + name;
    m_tree.enter(QString());
    ASSERT_TRUE(stopServer(m_server));
    const auto goOn = qScopeGuard([this] { ::kill(-m_server, SIGCONT); });

    startWindow();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->dirPath(), m_tree.path());
    EXPECT_EQ(status(), QString::fromUtf16(FolderUnreadableText));
}

// smbd killed as the sweep begins, after the file list was read from it: every drawing is
// reported as not read, none as checked right; the window goes on. (Ends the server: run alone.)
TEST_F(Form1OnShare, ServerKilledAtTheSweepGivesEveryDrawingAsNotRead)
{
    startWindow();
    m_window->setDirPath(m_share);
    ASSERT_EQ(fileRows().size(), 5);
    m_window->setEventObserver([this](Event event, int depth) {
        if (event == Event::SweepClick && depth == 0)
            ::kill(-m_server, SIGKILL);
    });
    pressSweep();

    const QStringList rows = mismatchRows();
    EXPECT_EQ(rows.size(), 5) << rows.join(u'|').toStdString();
    for (const QString &row : rows)
        EXPECT_TRUE(row.startsWith(QStringLiteral("Nicht lesbar: "))) << row.toStdString();
    EXPECT_EQ(status(), sweepSummaryText(QStringLiteral("5"), 5, 0));
    EXPECT_EQ(m_window->dirPath(), m_share);
}

} // namespace
} // namespace blattwart::test
