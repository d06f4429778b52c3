// SPDX-License-Identifier: MIT
// The window on a real SMB share (run by tests/smb/window_smb_test.sh inside scripts/with-smb;
// skipped elsewhere): the drive list offers the smbnetfs mount, the window opens the share and
// sweeps it as it sweeps the same folder read locally; and the drive list opens while the
// server is stopped.

#include <tests/support/windowtest.h>

#include <ui/drivelist.h>
#include <ui/form1.h>

#include <handlers/statustexts.h>
#include <tests/support/settingshome.h>

#include <QLabel>
#include <QScopeGuard>

#include <csignal>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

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
