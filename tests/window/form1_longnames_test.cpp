// Long names in the lists: cut off with "…" within the list's width, never behind a horizontal
// scroll bar, and shown in full as the row's tooltip; a mismatch-list entry's tooltip also gives
// its drawing's file name and the model name read from it.

#include <tests/support/windowtest.h>

#include <QDir>
#include <QHelpEvent>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

const QString LongName = QStringLiteral("Lagerbockgehaeuse-mit-Flansch-und-Deckel-Baugruppe-links.drw.12");

class Form1LongNames : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        openWindow({{QStringLiteral("Achse.drw"), EntryKind::Drawing, "ACHSE"},
                    {LongName, EntryKind::Drawing, "FLANSCH-LINKS"},
                    {QStringLiteral("Welle.drw"), EntryKind::Drawing, "NABE"}});
    }

    // The tooltip that a pause of the mouse over the row shows.
    static QString toolTipOf(QListView *list, int row)
    {
        const QPoint point = list->visualRect(list->model()->index(row, 0)).center();
        QHelpEvent event(QEvent::ToolTip, point, list->viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(list->viewport(), &event);
        const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return text;
    }

    // Each row lies within the list's width and the list scrolls only up and down.
    static void expectCutToWidth(QListView *list, int row, const QString &text)
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        EXPECT_LE(rect.right(), list->viewport()->rect().right());
        EXPECT_GT(list->fontMetrics().horizontalAdvance(text), rect.width()); // so it is cut off
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    }
};

TEST_F(Form1LongNames, FileListCutsALongNameAndShowsItInFull)
{
    ASSERT_EQ(fileRows().value(1), LongName);
    expectCutToWidth(m_files, 1, LongName);
    EXPECT_EQ(toolTipOf(m_files, 1), LongName);
}

TEST_F(Form1LongNames, MismatchListCutsALongNameAndTellsTheDrawingAndItsModel)
{
    pressSweep();
    const QString name = QStringLiteral("LAGERBOCKGEHAEUSE-MIT-FLANSCH-UND-DECKEL-BAUGRUPPE-LINKS");
    ASSERT_EQ(mismatchRows(), (QStringList{name, QStringLiteral("WELLE")}));
    expectCutToWidth(m_mismatches, 0, name);
    EXPECT_EQ(toolTipOf(m_mismatches, 0),
              name + QStringLiteral("\nZeichnung: ") + LongName + QStringLiteral("\nModellname: FLANSCH-LINKS"));
    EXPECT_EQ(toolTipOf(m_mismatches, 1),
              QStringLiteral("WELLE\nZeichnung: Welle.drw\nModellname: NABE"));
}

TEST_F(Form1LongNames, DirectoryListCutsALongNameAndShowsTheFolderInFull)
{
    const QString name = QString(60, QLatin1Char('u'));
    const QString folder = m_folder + QDir::separator() + name;
    ASSERT_TRUE(QDir().mkpath(folder));
    m_window->setDirPath(folder);
    const int row = dirRowOf(folder);
    ASSERT_GE(row, 0);
    expectCutToWidth(m_dirs, row, name);
    EXPECT_EQ(toolTipOf(m_dirs, row), folder);
}

TEST_F(Form1LongNames, ScreenshotIsSavedToLookAt)
{
    const QString folder = m_folder + QDir::separator() + QStringLiteral("Zeichnungen-der-Baugruppe-Lagerbock-links");
    ASSERT_TRUE(QDir().mkpath(folder));
    pressSweep();
    // Out and back in, so that the directory list shows the new subfolder.
    m_window->setDirPath(m_tree.path());
    m_window->setDirPath(m_folder);
    QTest::qWait(20);
    const QString artifacts = QStringLiteral(BLATTWART_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(artifacts));
    EXPECT_TRUE(m_window->grab().save(artifacts + QStringLiteral("/form1-long-names.png")));
}

} // namespace
} // namespace blattwart::test
