// SPDX-License-Identifier: MIT
// The folder that the window shows disappears, deleted or unmounted, before a sweep or a click,
// and the user picks it (or the folders around it) again in the directory list.
#include "hardening.h"

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>

#include <tests/support/testfiles.h>

#include <QDir>

namespace blattwart::test {
namespace {

using namespace std::chrono_literals;

// Projekt/p.drw, Projekt/Andere/, Projekt/Zeichnungen/{achse,zapfen,ziel}.drw and its subfolder
// Alt/ with a drawing of its own; the window shows Projekt/Zeichnungen.
class VanishedFolder : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeFolder(QStringLiteral("Projekt/Andere"));
        m_tree.makeDrawings(QStringLiteral("Projekt"), {QStringLiteral("p.drw")});
        m_tree.makeDrawings(QStringLiteral("Projekt/Zeichnungen/Alt"), {QStringLiteral("alt.drw")});
        m_shown = m_tree.path(QStringLiteral("Projekt/Zeichnungen"));
        createEntries(m_shown, Drawings);
        openWindowOn(m_shown);
        ASSERT_EQ(fileRows(), (QStringList{u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}));
        clickFile(1); // something on screen that a pass-over keeps
        ASSERT_EQ(status(), MatchText);
    }

    void remove(const char *relative) const
    {
        ASSERT_TRUE(QDir(m_tree.path(QLatin1String(relative))).removeRecursively());
    }

    // The three lists agree: the only drive, and File1 on the folder Dir1 shows.
    void expectListsInStep() const
    {
        EXPECT_EQ(m_window->driveValue(), rootDrive());
        EXPECT_EQ(dirRows().value(static_cast<DirList *>(m_dirs)->dirModel()->openRow()),
                  m_window->dirPath());
    }

    static inline const std::vector<Entry> Drawings = {
        {QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
        {QStringLiteral("zapfen.drw"), EntryKind::Drawing, "ZAPFEN"},
        {QStringLiteral("ziel.drw"), EntryKind::Drawing, "ZIEL"},
    };
    QString m_shown;
};

TEST_F(VanishedFolder, SweepSaysTheFolderCannotBeRead)
{
    pressSweep();
    ASSERT_EQ(mismatchRows(), QStringList{u"ACHSE"_qs});
    remove("Projekt/Zeichnungen");

    pressSweep();

    EXPECT_EQ(status(), QString::fromUtf16(FolderUnreadableText));
    EXPECT_EQ(m_window->counter(), u"3"_qs);
    EXPECT_TRUE(mismatchRows().isEmpty()); // nothing of the sweep before
}

// A click on a drawing of the vanished folder leaves nothing of the drawing shown before.
TEST_F(VanishedFolder, ClickClearsTheModelNameAndTheStatusLine)
{
    remove("Projekt/Zeichnungen");

    for (int row = 0; row < 3; ++row) {
        clickFile(row);
        EXPECT_EQ(status(), QString()) << row;
        EXPECT_EQ(modelName(), QString()) << row;
        EXPECT_EQ(selectedFileRow(), row);
    }
}

struct Pick {
    const char *Label;
    const char *Removed;    // below the tree, before the pick
    const char *Picked;     // the folder whose row in Dir1 the user double-clicks
    const char *Shown;      // Dir1 afterwards
    QStringList Files;      // File1 afterwards
    QStringList Subfolders; // Dir1's rows below the open folder
    bool Refused;           // the picked folder is gone: not opened, and the status line says so
    const char *Sweep;      // the status line after a sweep then
};

void PrintTo(const Pick &row, std::ostream *out) { *out << row.Label; }

const Pick Picks[] = {
    // The open folder again: it is gone, so the lists stay as they are, and a sweep says so.
    {"VanishedFolderAgain", "Projekt/Zeichnungen", "Projekt/Zeichnungen", "Projekt/Zeichnungen",
     {u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}, {u"Alt"_qs}, true,
     "Verzeichnis nicht lesbar !"},
    {"ParentOfVanishedFolder", "Projekt/Zeichnungen", "Projekt", "Projekt", {u"p.drw"_qs},
     {u"Andere"_qs}, false, "1 files checked"},
    // A subfolder deleted after it was listed is not opened: the lists stay on the folder.
    {"VanishedSubfolder", "Projekt/Zeichnungen/Alt", "Projekt/Zeichnungen/Alt",
     "Projekt/Zeichnungen", {u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}, {u"Alt"_qs}, true,
     "3 files checked"},
    {"VanishedParent", "Projekt", "Projekt", "Projekt/Zeichnungen",
     {u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}, {u"Alt"_qs}, true,
     "Verzeichnis nicht lesbar !"},
};

class PickAfterVanishing : public VanishedFolder, public ::testing::WithParamInterface<Pick> {};

TEST_P(PickAfterVanishing, LeavesTheListsInStepAndTheSweepCountsWhatIsListed)
{
    const Pick &pick = GetParam();
    const QString picked = m_tree.path(QLatin1String(pick.Picked));
    const int row = dirRowOf(picked);
    ASSERT_GE(row, 0) << pick.Picked;
    remove(pick.Removed);

    doubleClickDir(row);

    const QString shown = m_tree.path(QLatin1String(pick.Shown));
    EXPECT_EQ(m_window->dirPath(), shown);
    EXPECT_EQ(fileRows(), pick.Files);
    QStringList below = dirRows().mid(static_cast<DirList *>(m_dirs)->dirModel()->openRow() + 1);
    for (QString &path : below)
        path = path.section(QDir::separator(), -1);
    EXPECT_EQ(below, pick.Subfolders);
    expectListsInStep();
    EXPECT_EQ(status(), pick.Refused ? QString::fromUtf16(FolderUnreadableText) : MatchText);

    pressSweep();
    EXPECT_EQ(status(), QString::fromUtf8(pick.Sweep));
    if (!pick.Files.isEmpty())
        clickFile(0); // a stale entry clears the screen, a real one is checked; neither crashes

    // The closing saves the folder shown, never a picked one that is gone.
    m_window->close();
    EXPECT_EQ(storedSetting(QStringLiteral("dir1")), shown);
}

INSTANTIATE_TEST_SUITE_P(Picks, PickAfterVanishing, ::testing::ValuesIn(Picks),
                         [](const auto &row) { return std::string(row.param.Label); });

#ifndef Q_OS_WIN
// The folder is a mounted volume that goes away: what was listed is no longer there.
TEST_F(WindowOnFolder, UnmountedFolderSkipsEveryDrawing)
{
    TmpfsMount volume(m_folder);
    if (!volume.mounted())
        GTEST_SKIP() << volume.whyNot().toStdString();
    createEntries(m_folder, {{QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
                             {QStringLiteral("zapfen.drw"), EntryKind::Drawing, "ZAPFEN"}});
    openWindowOn(m_folder);
    ASSERT_EQ(fileRows().size(), 2);
    ASSERT_TRUE(volume.unmount());

    clickFile(0);
    EXPECT_EQ(status(), QString());
    pressSweep();
    EXPECT_EQ(status(), u"2 files checked, 2 nicht gefunden"_qs);
    EXPECT_EQ(mismatchRows(), (QStringList{u"Nicht gefunden: achse.drw"_qs, u"Nicht gefunden: zapfen.drw"_qs}));

    doubleClickDir(dirRowOf(m_folder)); // picked again: the (now empty) mount point
    EXPECT_EQ(m_window->dirPath(), m_folder);
    pressSweep();
    EXPECT_EQ(status(), u"2 files checked, 2 nicht gefunden"_qs);
}
#endif

} // namespace
} // namespace blattwart::test
