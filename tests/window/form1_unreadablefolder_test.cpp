// SPDX-License-Identifier: MIT
// A folder that cannot be read, opened in the real window: the lists show it as it gives
// itself (its chain in the directory list, no drawings) and the status line says so.

#include <tests/support/testfiles.h>
#include <tests/support/windowtest.h>

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace blattwart::test {
namespace {

const QString UnreadableFolderText = QStringLiteral("Verzeichnis nicht lesbar !");

class UnreadableFolder : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        openWindow({{QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
                    {QStringLiteral("Gesperrt"), EntryKind::Folder, {}}});
        if (HasFatalFailure())
            return;
        m_locked = m_folder + QDir::separator() + QStringLiteral("Gesperrt");
        createEntries(m_locked, {{QStringLiteral("welle.drw"), EntryKind::Drawing, "WELLE"},
                                 {QStringLiteral("Unten"), EntryKind::Folder, {}}});
#ifndef Q_OS_WIN
        // The unprivileged user reaches the folder and is refused only its contents.
        for (const QString &path : {m_tree.path(), m_folder})
            ::chmod(QFile::encodeName(path).constData(), 0755);
        ASSERT_EQ(::chmod(QFile::encodeName(m_locked).constData(), 0), 0);
#endif
        ASSERT_EQ(status(), QStringLiteral("Status"));
    }

    void TearDown() override
    {
#ifndef Q_OS_WIN
        ::chmod(QFile::encodeName(m_locked).constData(), 0755);
#endif
        WindowOnFolder::TearDown();
    }

    QString m_locked;
};

TEST_F(UnreadableFolder, OpensEmptyAndTheStatusLineSaysSo)
{
    const int row = dirRowOf(m_locked);
    ASSERT_GE(row, 0);
    {
#ifdef Q_OS_WIN
        // Another program holds the folder open without sharing it.
        const LockedFile holder(m_locked);
        ASSERT_TRUE(holder.isLocked());
#else
        const ActingUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.ok());
#endif
        doubleClickDir(row);
    }

    EXPECT_EQ(m_window->dirPath(), m_locked);
    EXPECT_EQ(status(), UnreadableFolderText);
    EXPECT_TRUE(fileRows().isEmpty());
    // The chain down to the folder, and nothing below it.
    const auto *dirs = static_cast<DirList *>(m_dirs);
    EXPECT_EQ(dirs->dirModel()->openRow(), dirs->dirModel()->rowCount() - 1);
    EXPECT_EQ(dirRows().last(), m_locked);

    // Back in a readable folder the lists fill again; the message stays until a command
    // writes the status line.
    doubleClickDir(dirRowOf(m_folder));
    EXPECT_EQ(fileRows(), QStringList{QStringLiteral("achse.drw")});
    EXPECT_EQ(status(), UnreadableFolderText);
    clickFile(0);
    EXPECT_EQ(status(), MismatchText);
}

// Gone since it was listed: not opened, so that no list shows it and no closing saves it.
TEST_F(UnreadableFolder, AFolderThatIsGoneIsNotOpenedAndSaysSo)
{
    const int row = dirRowOf(m_locked);
    ASSERT_GE(row, 0);
    const QString before = m_window->dirPath();
    const QStringList filesBefore = fileRows();
#ifndef Q_OS_WIN
    ::chmod(QFile::encodeName(m_locked).constData(), 0755);
#endif
    ASSERT_TRUE(QDir(m_locked).removeRecursively());

    doubleClickDir(row);

    EXPECT_EQ(m_window->dirPath(), before);
    EXPECT_EQ(fileRows(), filesBefore);
    EXPECT_EQ(status(), UnreadableFolderText);
    m_window->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), before);
}

} // namespace
} // namespace blattwart::test
