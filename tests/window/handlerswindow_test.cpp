// SPDX-License-Identifier: MIT
// The three click handlers on the real window, driven as a user drives it: mouse clicks on the
// lists' entries, the sweep button, the arrow keys.
#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>
#include <tests/support/windowtest.h>

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// A drawing folder in natural order: Achse.drw, part1.drw.9, part1.drw.10, Welle.drw.
const std::vector<Entry> SampleDrawings = {
    {QStringLiteral("Welle.drw"), EntryKind::Drawing, "WELLE"},
    {QStringLiteral("part1.drw.10"), EntryKind::Drawing, "PART2"},
    {QStringLiteral("Achse.drw"), EntryKind::Drawing, "NABE"},
    {QStringLiteral("part1.drw.9"), EntryKind::Drawing, "part2"},
};

// Fixture for the four sample drawings, listed in natural order: row 0 is Achse.drw, row 1
// part1.drw.9, row 2 part1.drw.10 and row 3 Welle.drw. The tests below click by these row numbers,
// so a new sample drawing shifts them and the expected counts. Only Welle.drw holds a model name
// equal to its own, ignoring case.
class HandlersWindow : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        // A fatal assertion in a helper returns from that helper only, so each step has to be
        // asked whether it failed before the next one uses the window.
        if (HasFatalFailure())
            return;
        openWindow(SampleDrawings);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(m_window->fileCount(), 4);
    }
};

// A single check writes the model name and the status line only. The mismatch list and its caption
// stay hidden and the counter keeps its initial text until a sweep runs.
TEST_F(HandlersWindow, ClickingADrawingShowsItsModelNameAndVerdict)
{
    clickFile(3); // Welle.drw

    EXPECT_EQ(m_window->selectedFileName(), u"Welle.drw"_qs);
    EXPECT_EQ(modelName(), u"WELLE"_qs);
    EXPECT_EQ(status(), MatchText);
    EXPECT_FALSE(m_mismatches->isVisible());
    EXPECT_FALSE(m_caption->isVisible());
    EXPECT_EQ(m_counter->text(), u"Counter"_qs);

    clickFile(0); // Achse.drw
    EXPECT_EQ(modelName(), u"NABE"_qs);
    EXPECT_EQ(status(), MismatchText);
}

// The second click lands on a row that is already selected, so no selection change can trigger the
// check. The file is rewritten in between, which shows that the click reads it from disk again.
TEST_F(HandlersWindow, ClickingTheSelectedDrawingAgainChecksItAgain)
{
    clickFile(3);
    ASSERT_EQ(status(), MatchText);
    writeDrawing(m_folder + u"/Welle.drw"_qs, "NABE");

    clickFile(3);

    EXPECT_EQ(modelName(), u"NABE"_qs);
    EXPECT_EQ(status(), MismatchText);
}

// Moving the selection with the keyboard has to check like a click: Down goes from row 2 to row 3,
// and Up returns to row 2 with its mismatch.
TEST_F(HandlersWindow, ArrowKeyChecksTheNextDrawing)
{
    clickFile(2); // part1.drw.10
    ASSERT_EQ(modelName(), u"PART2"_qs);

    QTest::keyClick(m_files, Qt::Key_Down);

    EXPECT_EQ(m_window->selectedFileName(), u"Welle.drw"_qs);
    EXPECT_EQ(modelName(), u"WELLE"_qs);
    EXPECT_EQ(status(), MatchText);

    QTest::keyClick(m_files, Qt::Key_Up);
    EXPECT_EQ(modelName(), u"PART2"_qs);
    EXPECT_EQ(status(), MismatchText);
}

// The list has one row per mismatching drawing, not per name, so the two versions of part1 give
// PART1 twice. Rows show the name in capitals without extension or version. Afterwards the model
// name is that of the last drawing in the list, Welle.drw.
TEST_F(HandlersWindow, SweepButtonListsMismatchesAndCounts)
{
    pressSweep();

    EXPECT_TRUE(m_caption->isVisible());
    EXPECT_TRUE(m_mismatches->isVisible());
    EXPECT_EQ(mismatchRows(), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    EXPECT_EQ(status(), u"4 files checked"_qs);
    EXPECT_EQ(m_counter->text(), u"4"_qs);
    // The counter takes the number although it is never shown here, so its text has to be read
    // without relying on visibility.
    EXPECT_FALSE(m_counter->isVisible());
    EXPECT_EQ(modelName(), u"WELLE"_qs);
}

TEST_F(HandlersWindow, SweepByKeyboard)
{
    m_sweep->setFocus();
    QTest::keyClick(m_sweep, Qt::Key_Space);

    EXPECT_EQ(status(), u"4 files checked"_qs);
    EXPECT_TRUE(m_mismatches->isVisible());
}

// Both PART1 rows read the same, and the click resolves the name to version 10, which is higher
// than 9 as a number though not as text. Had the click also run a check, the status would be the
// mismatch text and the model name PART2.
TEST_F(HandlersWindow, ClickingAListedNameSelectsTheHighestVersionAndChecksNothing)
{
    pressSweep();
    ASSERT_EQ(mismatchRows().value(1), u"PART1"_qs);

    clickMismatch(1);

    EXPECT_EQ(selectedMismatchRow(), 1);
    EXPECT_EQ(selectedFileRow(), 2);
    EXPECT_EQ(m_window->selectedFileName(), u"part1.drw.10"_qs);
    EXPECT_EQ(status(), u"4 files checked"_qs); // selecting from code raises no click
    EXPECT_EQ(modelName(), u"WELLE"_qs);
    EXPECT_EQ(mismatchRows(), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
}

// The drawings that could not be read, and those that went, come after the mismatches, marked
// in their text and in italics, with the reason as tooltip; a click selects that very drawing.
TEST_F(WindowOnFolder, DrawingsNotReadAreListedAfterTheMismatchesAndSelectable)
{
    std::vector<Entry> entries{{QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
                               {QStringLiteral("lager.drw.2"), EntryKind::Drawing, "LAGER"},
                               {QStringLiteral("lager.drw.3"), EntryKind::Drawing, "LAGER"},
                               {QStringLiteral("welle.drw"), EntryKind::Drawing, "WELLE"}};
#ifndef Q_OS_WIN
    // The link has no target but is still listed, which gives a second unreadable drawing and
    // makes the total 5 instead of 4.
    entries.push_back({QStringLiteral("zahn.drw"), EntryKind::DanglingLink, ""});
#endif
    openWindow(entries);
    ASSERT_FALSE(HasFatalFailure());
    // After the listing: one becomes a folder, one goes.
    ASSERT_TRUE(QFile::remove(m_folder + QStringLiteral("/lager.drw.2")));
    // The name now exists but is a folder, so it counts as unreadable, while welle.drw, whose name
    // is gone, counts as not found.
    ASSERT_TRUE(QDir().mkdir(m_folder + QStringLiteral("/lager.drw.2")));
    ASSERT_TRUE(QFile::remove(m_folder + QStringLiteral("/welle.drw")));

    pressSweep();

    QStringList expected{u"ACHSE"_qs, u"Nicht lesbar: lager.drw.2"_qs};
#ifndef Q_OS_WIN
    expected.append(u"Nicht lesbar: zahn.drw"_qs);
    EXPECT_EQ(status(), u"5 files checked, 2 nicht lesbar, 1 nicht gefunden"_qs);
#else
    EXPECT_EQ(status(), u"4 files checked, 1 nicht lesbar, 1 nicht gefunden"_qs);
#endif
    // Unreadable drawings come as a group before missing ones: welle.drw stands after zahn.drw
    // here, although it precedes it in the file list. The total in the status line includes both
    // groups.
    expected.append(u"Nicht gefunden: welle.drw"_qs);
    ASSERT_EQ(mismatchRows(), expected);
    const QAbstractItemModel *rows = m_mismatches->model();
    EXPECT_FALSE(rows->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    // Row 0 is the ordinary mismatch in upright type; the marked rows start at 1.
    for (int row = 1; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        EXPECT_TRUE(index.data(Qt::FontRole).value<QFont>().italic()) << row;
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), expected.at(row));
        EXPECT_FALSE(index.data(Qt::AccessibleDescriptionRole).toString().isEmpty()) << row;
        // Only the start is compared, because the reason after it comes from the system and
        // differs between platforms.
        EXPECT_TRUE(index.data(Qt::ToolTipRole).toString().startsWith(expected.at(row) + u"\nGrund: "_qs))
            << index.data(Qt::ToolTipRole).toString().toStdString();
    }
#ifndef Q_OS_WIN
    EXPECT_EQ(rows->index(1, 0).data(Qt::ToolTipRole).toString(),
              u"Nicht lesbar: lager.drw.2\nGrund: Is a directory"_qs);
#endif

    // The very version that could not be read, not the highest one of its name.
    clickMismatch(1);
    EXPECT_EQ(m_window->selectedFileName(), u"lager.drw.2"_qs);
    clickMismatch(0);
    EXPECT_EQ(m_window->selectedFileName(), u"achse.drw"_qs);
    // The file list has not been read again since welle.drw was removed, so its row is still there
    // to select.
    clickMismatch(int(expected.size()) - 1); // still listed, though gone
    EXPECT_EQ(m_window->selectedFileName(), u"welle.drw"_qs);
}

#ifndef Q_OS_WIN
// A link to a drawing in an archive that is not mounted is listed, and a click says that it
// cannot be read.
TEST_F(WindowOnFolder, ADanglingLinkIsListedAndCannotBeRead)
{
    openWindow({{QStringLiteral("teil.drw"), EntryKind::DanglingLink, ""},
                {QStringLiteral("welle.drw"), EntryKind::Drawing, "WELLE"}});
    ASSERT_EQ(fileRows(), (QStringList{u"teil.drw"_qs, u"welle.drw"_qs}));
    // Leaves a match and the name WELLE in the window, so that the next click has to replace the
    // one and clear the other.
    clickFile(1);
    ASSERT_EQ(status(), MatchText);

    clickFile(0);

    EXPECT_EQ(status(), UnreadableText);
    EXPECT_EQ(modelName(), QString());
}
#endif

// Checking one drawing after a sweep replaces the status line and the model name, but leaves the
// sweep's list and its count of 4 as they were.
TEST_F(HandlersWindow, CheckAfterSweepKeepsTheList)
{
    pressSweep();

    clickFile(0);

    EXPECT_EQ(status(), MismatchText);
    EXPECT_EQ(modelName(), u"NABE"_qs);
    EXPECT_TRUE(m_mismatches->isVisible());
    EXPECT_EQ(mismatchRows(), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    EXPECT_EQ(m_counter->text(), u"4"_qs);
}

TEST_F(HandlersWindow, ListKeptAfterFolderChange)
{
    pressSweep();
    const QString other = m_tree.makeFolder(u"Andere"_qs);
    createEntries(other, {{u"achse.drw.3"_qs, EntryKind::Drawing, "ACHSE"}});

    m_window->setDirPath(other);

    ASSERT_EQ(m_window->fileCount(), 1);
    EXPECT_EQ(mismatchRows(), (QStringList{u"ACHSE"_qs, u"PART1"_qs, u"PART1"_qs}));
    clickMismatch(0);
    EXPECT_EQ(m_window->selectedFileName(), u"achse.drw.3"_qs);
}

} // namespace
} // namespace blattwart::test
