// The three commands on the real window, driven as a user drives it: mouse clicks on the
// lists' entries, the sweep button, the arrow keys.
#include "drawingfolder.h"

#include <tests/support/testfiles.h>

#include <ui/form1.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace blattwart::test {
namespace {

// Drives a real, visible Form1 with simulated clicks and key presses and reads the results back
// from its widgets. Before each test a temporary folder gets four drawings, the window is opened
// on it, and the widgets are looked up by object name. Clicking a file checks that drawing, the
// sweep button checks the whole folder and fills the list of mismatches, and clicking a name in
// that list selects a file. Row numbers in the tests are positions in natural order, so a change
// to the sample drawings shifts them.
const QString MatchText = QStringLiteral("OK! Zeichnung enthält Modell gleichen Namens");
const QString MismatchText = QStringLiteral("Achtung : Zeichnung enthält Modell NICHT gleichen Namens");

// A drawing folder in natural order: Achse.drw, part1.drw.9, part1.drw.10, Welle.drw.
const std::vector<Entry> SampleDrawings = {
    {QStringLiteral("Welle.drw"), EntryKind::Drawing, "WELLE"},
    {QStringLiteral("part1.drw.10"), EntryKind::Drawing, "PART2"},
    {QStringLiteral("Achse.drw"), EntryKind::Drawing, "NABE"},
    {QStringLiteral("part1.drw.9"), EntryKind::Drawing, "part2"},
};

class CommandsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which would
        // otherwise work on a half-built window.
        ASSERT_TRUE(m_temporary.isValid());
        // The window reads and writes the settings store: keep it away from the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_temporary.path() + u"/config"_qs));
        // A folder beside "config", so that settings files cannot turn up among the drawings.
        m_folder = m_temporary.path() + u"/Zeichnungen"_qs;
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // The entries are created out of order, so the row numbers rely on the window's own
        // sorting.
        createEntries(m_folder, SampleDrawings);

        m_window = std::make_unique<Form1>([] { return QStringList{QDir::rootPath()}; });
        m_window->setDirPath(m_folder);
        m_window->show();
        // Clicks are aimed at positions from the lists' layout, so the window has to be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));

        m_files = child<QListView>("File1");
        m_mismatches = child<QListView>("List1");
        m_sweep = child<QPushButton>("cmd_check");
        m_modelName = child<QLineEdit>("Text1");
        m_status = child<QLabel>("lblStatus");
        m_counter = child<QLabel>("StrOut");
        m_caption = child<QLabel>("Label2");
        ASSERT_EQ(m_window->fileCount(), 4);
    }

    // The type has to fit as well as the name: a widget of that name but of another class is
    // reported as not found.
    template <class Widget>
    Widget *child(const char *name) const
    {
        auto *widget = m_window->findChild<Widget *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A left click on a list's entry, where a user clicks: inside the viewport.
    static void clickRow(QListView *list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        // A row scrolled out of view has its centre outside the viewport, and the click would miss
        // it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    static QStringList rows(const QListView *list)
    {
        QStringList texts;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            texts.append(list->model()->index(row, 0).data().toString());
        return texts;
    }

    // Returns -1 when nothing is selected.
    static int selectedRow(const QListView *list)
    {
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    // Declared before the window and so destroyed after it: the folder still exists while the
    // window closes.
    QTemporaryDir m_temporary;
    QString m_folder;
    std::unique_ptr<Form1> m_window;
    // This and the pointers below belong to the window and are valid as long as it lives.
    QListView *m_files = nullptr;
    QListView *m_mismatches = nullptr;
    QPushButton *m_sweep = nullptr;
    QLineEdit *m_modelName = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_caption = nullptr;
};

TEST_F(CommandsWindow, ClickingADrawingShowsItsModelNameAndVerdict)
{
    clickRow(m_files, 3); // Welle.drw

    EXPECT_EQ(m_window->selectedFileName(), u"Welle.drw"_qs);
    EXPECT_EQ(m_modelName->text(), u"WELLE"_qs);
    EXPECT_EQ(m_status->text(), MatchText);
    EXPECT_FALSE(m_mismatches->isVisible());
    EXPECT_FALSE(m_caption->isVisible());
    // A single check does not count, so the label keeps its initial text.
    EXPECT_EQ(m_counter->text(), u"Counter"_qs);

    clickRow(m_files, 0); // Achse.drw
    EXPECT_EQ(m_modelName->text(), u"NABE"_qs);
    EXPECT_EQ(m_status->text(), MismatchText);
}

TEST_F(CommandsWindow, ClickingTheSelectedDrawingAgainChecksItAgain)
{
    clickRow(m_files, 3);
    ASSERT_EQ(m_status->text(), MatchText);
    // The file changes between the two clicks, so a new verdict proves that it was read again. The
    // second click leaves the selection as it is, so a check tied to a change of selection would
    // not run.
    writeFile(m_folder + u"/Welle.drw"_qs, drawingBytes("NABE"));

    clickRow(m_files, 3);

    EXPECT_EQ(m_modelName->text(), u"NABE"_qs);
    EXPECT_EQ(m_status->text(), MismatchText);
}

TEST_F(CommandsWindow, ArrowKeyChecksTheNextDrawing)
{
    clickRow(m_files, 2); // part1.drw.10
    ASSERT_EQ(m_modelName->text(), u"PART2"_qs);

    QTest::keyClick(m_files, Qt::Key_Down);

    EXPECT_EQ(m_window->selectedFileName(), u"Welle.drw"_qs);
    EXPECT_EQ(m_modelName->text(), u"WELLE"_qs);
    EXPECT_EQ(m_status->text(), MatchText);

    QTest::keyClick(m_files, Qt::Key_Up);
    EXPECT_EQ(m_modelName->text(), u"PART2"_qs);
    EXPECT_EQ(m_status->text(), MismatchText);
}

TEST_F(CommandsWindow, SweepButtonListsMismatchesAndCounts)
{
    QTest::mouseClick(m_sweep, Qt::LeftButton);

    EXPECT_TRUE(m_caption->isVisible());
    EXPECT_TRUE(m_mismatches->isVisible());
    // Each mismatching file adds its name in capitals, without extension and version. part1.drw.9
    // and part1.drw.10 both hold another model, so PART1 is listed twice.
    EXPECT_EQ(rows(m_mismatches), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    EXPECT_EQ(m_status->text(), u"4 files checked"_qs);
    // The count is written to the label although the label is hidden.
    EXPECT_EQ(m_counter->text(), u"4"_qs);
    EXPECT_FALSE(m_counter->isVisible());
    // Welle.drw comes last in the sweep, so its model name is the one left in the field.
    EXPECT_EQ(m_modelName->text(), u"WELLE"_qs);
}

TEST_F(CommandsWindow, SweepByKeyboard)
{
    // Space presses a button that has the focus, which takes the same path as a click.
    m_sweep->setFocus();
    QTest::keyClick(m_sweep, Qt::Key_Space);

    EXPECT_EQ(m_status->text(), u"4 files checked"_qs);
    EXPECT_TRUE(m_mismatches->isVisible());
}

TEST_F(CommandsWindow, ClickingAListedNameSelectsTheHighestVersionAndChecksNothing)
{
    QTest::mouseClick(m_sweep, Qt::LeftButton);
    ASSERT_EQ(rows(m_mismatches).value(1), u"PART1"_qs);

    clickRow(m_mismatches, 1);

    EXPECT_EQ(selectedRow(m_mismatches), 1);
    // Row 2 is part1.drw.10. Natural order puts version 9 before it, where sorting by characters
    // would put 10 first.
    EXPECT_EQ(selectedRow(m_files), 2);
    EXPECT_EQ(m_window->selectedFileName(), u"part1.drw.10"_qs);
    EXPECT_EQ(m_status->text(), u"4 files checked"_qs); // selecting from code raises no click
    EXPECT_EQ(m_modelName->text(), u"WELLE"_qs);
    EXPECT_EQ(rows(m_mismatches), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
}

TEST_F(CommandsWindow, CheckAfterSweepKeepsTheList)
{
    QTest::mouseClick(m_sweep, Qt::LeftButton);

    clickRow(m_files, 0);

    EXPECT_EQ(m_status->text(), MismatchText);
    EXPECT_EQ(m_modelName->text(), u"NABE"_qs);
    EXPECT_TRUE(m_mismatches->isVisible());
    EXPECT_EQ(rows(m_mismatches), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    // Checking one drawing after a sweep leaves the sweep's count alone.
    EXPECT_EQ(m_counter->text(), u"4"_qs);
}

TEST_F(CommandsWindow, ListKeptAfterFolderChange)
{
    QTest::mouseClick(m_sweep, Qt::LeftButton);
    const QString other = m_temporary.path() + u"/Andere"_qs;
    ASSERT_TRUE(QDir().mkpath(other));
    createEntries(other, {{u"achse.drw.3"_qs, EntryKind::Drawing, "ACHSE"}});

    m_window->setDirPath(other);

    ASSERT_EQ(m_window->fileCount(), 1);
    EXPECT_EQ(rows(m_mismatches), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    // The listed name is looked up in the folder shown now, without regard to letter case: ACHSE
    // from the first folder finds achse.drw.3 in the second.
    clickRow(m_mismatches, 0);
    EXPECT_EQ(m_window->selectedFileName(), u"achse.drw.3"_qs);
}

} // namespace
} // namespace blattwart::test
