// SPDX-License-Identifier: MIT
// The busy cursor: set before a sweep or a folder listing, restored after; a single check and a
// click in the mismatch list leave the cursor alone.

#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// Records each window event together with the cursor state at the moment it is reported, since the
// cursor is already restored when a test's action returns. The tests perform an action, then look
// up the recorded event and check that no override cursor is left. No override cursor at all
// counts as not busy.
bool busy()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

class Form1BusyCursor : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        openWindow({{QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
                    {QStringLiteral("welle.drw"), EntryKind::Drawing, "WELLE"},
                    {QStringLiteral("Alt"), EntryKind::Folder, {}}});
        // Set once the window is open, so events of its opening are not recorded.
        m_window->setEventObserver([this](Event event, int) { busyDuring.append({event, busy()}); });
        ASSERT_FALSE(busy());
    }

    // Returns the first record of the event. A missing one fails the test, as false alone would
    // pass for a cursor left alone.
    bool wasBusyDuring(Event event) const
    {
        for (const auto &[seen, wasBusy] : busyDuring)
            if (seen == event)
                return wasBusy;
        ADD_FAILURE() << "no such event ran";
        return false;
    }

    QList<std::pair<Event, bool>> busyDuring;
};

TEST_F(Form1BusyCursor, SweepShowsItAndRestoresTheCursorAfter)
{
    pressSweep();
    EXPECT_TRUE(wasBusyDuring(Event::SweepClick));
    EXPECT_FALSE(busy());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Form1BusyCursor, OpeningAFolderShowsItWhileTheListsAreFilled)
{
    doubleClickDir(dirRowOf(m_tree.path(QStringLiteral("Zeichnungen/Alt"))));
    ASSERT_EQ(m_window->dirPath(), m_tree.path(QStringLiteral("Zeichnungen/Alt")));
    EXPECT_TRUE(wasBusyDuring(Event::FolderChange));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Form1BusyCursor, ASingleCheckAndAMismatchClickLeaveTheCursorAlone)
{
    // achse.drw holds NABE, so the sweep gives the mismatch list a row to click; its own records
    // are then dropped.
    pressSweep();
    busyDuring.clear();
    clickFile(0);
    clickMismatch(0);
    EXPECT_FALSE(wasBusyDuring(Event::FileClick));
    EXPECT_FALSE(wasBusyDuring(Event::MismatchClick));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace blattwart::test
