// The real drive list and directory list, used as a user uses them, run the navigation's chains.

#include <tests/support/windowtest.h>

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>
#include <ui/drivelist.h>
#include <ui/form1.h>

#include <QAbstractItemView>
#include <QTest>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

const QString Unavailable = QStringLiteral("Laufwerk nicht verfügbar !");

class Form1Navigation : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeSettings();
        folders.makeDrawings(QStringLiteral("volA/start"), {QStringLiteral("a.drw")});
        folders.makeDrawings(QStringLiteral("volA/start/sub"),
                             {QStringLiteral("s.drw.10"), QStringLiteral("s.drw.2"),
                              QStringLiteral("notes.txt")});
        folders.makeDrawings(QStringLiteral("volA/mnt"), {QStringLiteral("m.drw")});
        folders.makeDrawings(QStringLiteral("volB"), {QStringLiteral("b.drw")});
        folders.enter(QStringLiteral("volA/start"));
        // "gone" is a volume whose folder cannot be read.
        form = std::make_unique<Form1>(folders.drives(
            {QStringLiteral("volA"), QStringLiteral("volA/mnt"), QStringLiteral("volB"),
             QStringLiteral("gone")}));
        form->setEventObserver(log.observer());
        showAndActivate(*form);
        drives = qobject_cast<DriveList *>(control(*form, "Drive1"));
        dirs = qobject_cast<DirList *>(control(*form, "Dir1"));
        ASSERT_TRUE(drives && dirs);
    }

    QStringList files() const
    {
        QStringList names;
        for (int i = 0; i < form->fileCount(); ++i)
            names.append(form->fileEntry(i));
        return names;
    }

    // Opens the drive list's popup and clicks the drive, as a user picks it.
    void userPicksDrive(const QString &relativeVolume)
    {
        const int index = drives->findText(folders.path(relativeVolume));
        ASSERT_GE(index, 0);
        drives->showPopup();
        QAbstractItemView *popup = drives->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
        const QRect item = popup->visualRect(popup->model()->index(index, 0));
        ASSERT_TRUE(item.isValid());
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
    }

    int dirRow(const QString &name) const
    {
        const auto &rows = dirs->dirModel()->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).name == name)
                return i;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    // A double-click on the row, sent where a mouse sends it: to the viewport.
    void userDoubleClicksDir(const QString &name)
    {
        const QModelIndex index = dirs->model()->index(dirRow(name), 0);
        QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualRect(index).center());
    }

    WindowFolders folders;
    EventLog log;
    std::unique_ptr<Form1> form;
    DriveList *drives = nullptr;
    DirList *dirs = nullptr;
};

TEST_F(Form1Navigation, ListsStartOnTheCurrentFolderAndAgree)
{
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/start")));
    EXPECT_EQ(form->driveValue(), folders.path(QStringLiteral("volA")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("a.drw")});
    EXPECT_EQ(form->selectedFileName(), QString());
}

TEST_F(Form1Navigation, PickingAReadableDriveMovesTheFolderAndTheFiles)
{
    userPicksDrive(QStringLiteral("volB"));
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(form->driveValue(), folders.path(QStringLiteral("volB")));
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volB")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("b.drw")});
    EXPECT_EQ(control(*form, "lblStatus")->property("text").toString(), QStringLiteral("Status"));
}

TEST_F(Form1Navigation, PickingAnUnreadableDriveIsRefused)
{
    userPicksDrive(QStringLiteral("gone"));
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Drive1.Change"}));
    EXPECT_EQ(form->driveValue(), folders.path(QStringLiteral("volA")));
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/start")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("a.drw")});
    EXPECT_EQ(control(*form, "lblStatus")->property("text").toString(), Unavailable);

    // A readable drive afterwards moves the lists and leaves the message.
    userPicksDrive(QStringLiteral("volB"));
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volB")));
    EXPECT_EQ(control(*form, "lblStatus")->property("text").toString(), Unavailable);
}

TEST_F(Form1Navigation, KeyboardPickOfADriveRunsTheSameChain)
{
    drives->setFocus();
    QTest::keyClick(drives, Qt::Key_Down); // volA -> volA/mnt
    EXPECT_EQ(log.take(), (QStringList{"Drive1.Change", ">Dir1.Change"}));
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("m.drw")});
}

TEST_F(Form1Navigation, DoubleClickOnASubfolderOpensIt)
{
    userDoubleClicksDir(QStringLiteral("sub"));
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"}); // the drive stays: no drive change
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/start/sub")));
    EXPECT_EQ(form->driveValue(), folders.path(QStringLiteral("volA")));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("s.drw.2"), QStringLiteral("s.drw.10")}));
}

TEST_F(Form1Navigation, DoubleClickOnTheChainGoesUpAndEnterOpensTheCurrentEntry)
{
    userDoubleClicksDir(QStringLiteral("volA"));
    EXPECT_EQ(log.take(), QStringList{"Dir1.Change"});
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA")));
    EXPECT_EQ(files(), QStringList());

    // "mnt" is a volume of its own: opening it brings the drive list along.
    dirs->setFocus();
    dirs->setCurrentIndex(dirs->model()->index(dirRow(QStringLiteral("mnt")), 0));
    QTest::keyClick(dirs, Qt::Key_Return);
    EXPECT_EQ(log.take(), (QStringList{"Dir1.Change", ">Drive1.Change"}));
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(form->driveValue(), folders.path(QStringLiteral("volA/mnt")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("m.drw")});
}

TEST_F(Form1Navigation, OpeningTheOpenFolderOrSettingTheShownDriveRaisesNothing)
{
    userDoubleClicksDir(QStringLiteral("start"));
    form->setDirPath(folders.path(QStringLiteral("volA/start/")));
    form->setDriveValue(folders.path(QStringLiteral("volA")));
    form->setDirDrive(folders.path(QStringLiteral("volA")));
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/start")));
}

TEST_F(Form1Navigation, SingleClicksAndArrowsInTheDirectoryListOpenNothing)
{
    const QModelIndex sub = dirs->model()->index(dirRow(QStringLiteral("sub")), 0);
    QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualRect(sub).center());
    QTest::keyClick(dirs, Qt::Key_Up);
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_EQ(form->dirPath(), folders.path(QStringLiteral("volA/start")));
}

TEST_F(Form1Navigation, DirectoryListShowsTheChainThenTheSubfolders)
{
    const auto &rows = dirs->dirModel()->rows();
    const QStringList chain = folderChain(folders.path(QStringLiteral("volA/start")));
    ASSERT_EQ(rows.size(), chain.size() + 1);
    for (int i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).path, chain.at(i));
        EXPECT_EQ(rows.at(i).depth, i);
        EXPECT_TRUE(rows.at(i).onChain);
    }
    EXPECT_EQ(rows.last().name, QStringLiteral("sub"));
    EXPECT_EQ(rows.last().depth, chain.size());
    EXPECT_FALSE(rows.last().onChain);
    EXPECT_EQ(dirs->currentIndex().row(), chain.size() - 1); // the open folder is highlighted
}

} // namespace
} // namespace blattwart::test
