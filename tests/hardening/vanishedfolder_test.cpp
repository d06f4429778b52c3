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

TEST_F(VanishedFolder, SweepSkipsEveryDrawingAndCountsThem)
{
    remove("Projekt/Zeichnungen");

    pressSweep();

    EXPECT_EQ(status(), u"3 files checked"_qs);
    EXPECT_EQ(m_window->counter(), u"3"_qs);
    EXPECT_TRUE(mismatchRows().isEmpty());
    EXPECT_EQ(modelName(), u"ZAPFEN"_qs);
}

TEST_F(VanishedFolder, ClickChangesNothing)
{
    remove("Projekt/Zeichnungen");

    for (int row = 0; row < 3; ++row) {
        clickFile(row);
        EXPECT_EQ(status(), MatchText) << row;
        EXPECT_EQ(modelName(), u"ZAPFEN"_qs) << row;
    }
}

struct Pick {
    const char *Label;
    const char *Removed;    // below the tree, before the pick
    const char *Picked;     // the folder whose row in Dir1 the user double-clicks
    const char *Shown;      // Dir1 afterwards
    QStringList Files;      // File1 afterwards
    QStringList Subfolders; // Dir1's rows below the open folder
};

void PrintTo(const Pick &row, std::ostream *out) { *out << row.Label; }

const Pick Picks[] = {
    // The open folder again: no change, so the lists stay as they are and a sweep skips all.
    {"VanishedFolderAgain", "Projekt/Zeichnungen", "Projekt/Zeichnungen", "Projekt/Zeichnungen",
     {u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}, {u"Alt"_qs}},
    {"ParentOfVanishedFolder", "Projekt/Zeichnungen", "Projekt", "Projekt", {u"p.drw"_qs},
     {u"Andere"_qs}},
    {"VanishedSubfolder", "Projekt/Zeichnungen/Alt", "Projekt/Zeichnungen/Alt",
     "Projekt/Zeichnungen/Alt", {}, {}},
    {"VanishedParent", "Projekt", "Projekt", "Projekt", {}, {}},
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
    EXPECT_EQ(status(), MatchText); // nothing said

    pressSweep();
    EXPECT_EQ(status(), QString::number(pick.Files.size()) + u" files checked"_qs);
    if (!pick.Files.isEmpty())
        clickFile(0); // a stale entry is passed over, a real one checked; neither crashes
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
    EXPECT_EQ(status(), u"Status"_qs);
    pressSweep();
    EXPECT_EQ(status(), u"2 files checked"_qs);
    EXPECT_TRUE(mismatchRows().isEmpty());

    doubleClickDir(dirRowOf(m_folder)); // picked again: the (now empty) mount point
    EXPECT_EQ(m_window->dirPath(), m_folder);
    pressSweep();
    EXPECT_EQ(status(), u"2 files checked"_qs);
}
#endif

} // namespace
} // namespace blattwart::test
