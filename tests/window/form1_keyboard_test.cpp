// SPDX-License-Identifier: MIT
// The window from the keyboard: Enter presses the focused sweep button, the list that has the
// focus shows it plainly, the drive list's focus frame keeps clear of its text, and the drawing
// that the mismatch list selects shows in the selection colour while that list has the focus.

#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

class Form1Keyboard : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("Zeichnungen"), {QStringLiteral("a.drw"), QStringLiteral("b.drw")});
        m_tree.makeFolder(QStringLiteral("Zeichnungen/Alt"));
        m_tree.startIn(QStringLiteral("Zeichnungen"));
        m_drives = m_tree.drives({});
        startWindow([this](Form1 &form) {
            form.setEventObserver([this](Event event, int) {
                if (event == Event::SweepClick)
                    ++sweeps;
            });
            form.appendMismatch(QStringLiteral("B"), {}, {});
            form.showMismatchList();
        });
    }

    // The colour of the frame of a control, halfway along its top edge, as the window shows it.
    QColor frameColour(const char *name)
    {
        QTest::qWait(10);
        const QWidget *widget = control(*m_window, name);
        const QImage shot = m_window->grab().toImage();
        const qreal ratio = m_window->devicePixelRatioF();
        const QPoint top(widget->geometry().center().x(), widget->geometry().top());
        return shot.pixelColor(int(top.x() * ratio), int(top.y() * ratio) + 1);
    }

    int sweeps = 0;
};

TEST_F(Form1Keyboard, EnterKeypadEnterAndSpaceOnTheFocusedButtonRunTheSweep)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    QWidget *button = control(*m_window, "cmd_check");
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    int expected = 0;
    for (const auto &press : presses) {
        SCOPED_TRACE(QKeySequence(press.key).toString().toStdString());
        QTest::keyClick(button, press.key, press.modifiers);
        EXPECT_EQ(sweeps, ++expected);
    }
}

TEST_F(Form1Keyboard, EnterElsewhereRunsNoSweep)
{
    for (const char *name : {"Text1", "File1", "List1"}) {
        SCOPED_TRACE(name);
        QWidget *widget = control(*m_window, name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(sweeps, 0);
}

TEST_F(Form1Keyboard, TheFocusedListIsFramedInTheSelectionColour)
{
    const QColor highlight = m_window->palette().color(QPalette::Active, QPalette::Highlight);
    const char *const lists[] = {"File1", "Dir1", "List1"};
    // Tab from the drive list walks through the three lists.
    control(*m_window, "Drive1")->setFocus();
    for (const char *focused : lists) {
        SCOPED_TRACE(focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control(*m_window, focused));
        for (const char *list : lists) {
            SCOPED_TRACE(list);
            if (list == focused)
                EXPECT_EQ(frameColour(list), highlight);
            else
                EXPECT_NE(frameColour(list), highlight);
        }
        // To look at: which list has the focus, as a user sees it.
        saveArtifact(m_window->grab(), QStringLiteral(BLATTWART_ARTIFACT_DIR),
                     QStringLiteral("form1-focus-") + QLatin1String(focused));
    }
    control(*m_window, "Text1")->setFocus();
    for (const char *list : lists)
        EXPECT_NE(frameColour(list), highlight) << list;
}

// The device pixels of a widget of the window on a screenshot of it.
QRect devicePlace(const QWidget &widget, const QRect &local, qreal ratio)
{
    const QRect r = local.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
    return {QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
            QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1)};
}

// The box around the pixels in which two screenshots differ by more than by, within area.
QRect changedPixels(const QImage &a, const QImage &b, const QRect &area, int by = 48)
{
    QRect changed;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > by || std::abs(p.green() - q.green()) > by
                || std::abs(p.blue() - q.blue()) > by)
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// How many runs of columns, apart from each other, hold pixels in which two screenshots differ
// by more than by, within area.
int inkRuns(const QImage &a, const QImage &b, const QRect &area, int by = 48)
{
    int runs = 0;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        const bool ink = !changedPixels(a, b, QRect(x, area.top(), 1, area.height()), by).isEmpty();
        runs += ink && !inRun ? 1 : 0;
        inRun = ink;
    }
    return runs;
}

TEST_F(Form1Keyboard, TheDriveListsFocusFrameKeepsClearOfItsText)
{
    auto *drives = qobject_cast<QComboBox *>(control(*m_window, "Drive1"));
    ASSERT_NE(drives, nullptr);
    const QString text = drives->currentText();
    ASSERT_FALSE(text.isEmpty());
    const qreal ratio = m_window->devicePixelRatioF();
    const QRect place = devicePlace(*drives, drives->rect(), ratio);
    const auto shot = [this] {
        QTest::qWait(20);
        return m_window->grab().toImage();
    };
    // Reached with Tab, as styles show the focus frame after a key.
    control(*m_window, "Text1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(drives->hasFocus());
    const QImage focused = shot();
    drives->setItemText(drives->currentIndex(), QString());
    const QImage focusedBare = shot();
    QTest::keyClick(drives, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_FALSE(drives->hasFocus());
    const QImage bare = shot();
    drives->setItemText(drives->currentIndex(), text);

    // What the focus adds to the drive list (the frame, and where the style fills the field in
    // the selection colour, that fill with the frame along its edge), and the ink of the text.
    const QRect focusLook = changedPixels(focusedBare, bare, place, 8);
    const QRect ink = changedPixels(focused, focusedBare, place);
    ASSERT_FALSE(focusLook.isEmpty()) << "the focus shows nowhere";
    ASSERT_FALSE(ink.isEmpty()) << "no text on the screen";
    // A pixel of frame along each edge of what the focus changed, and a pixel clear of it.
    const int clear = 1 + std::max(1, int(ratio));
    EXPECT_TRUE(focusLook.adjusted(clear, clear, -clear, -clear).contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in focus frame "
        << focusLook.x() << "," << focusLook.y() << " " << focusLook.width() << "x" << focusLook.height();
    // The text is drawn whole: each of its glyphs ("c" and ":" of "c:", or "/") in ink of its
    // own, apart from the next (the colon of "c:" once went missing at 125 and 150 % and ran
    // into the "c" at 200 %).
    qsizetype glyphs = 0;
    for (const QChar c : text)
        glyphs += c.isSpace() ? 0 : 1;
    const int runs = inkRuns(focused, focusedBare, ink);
    EXPECT_EQ(runs, glyphs) << "\"" << text.toStdString() << "\" drawn in " << runs
                            << " separate runs of ink columns";
    saveArtifact(QPixmap::fromImage(focused), QStringLiteral(BLATTWART_ARTIFACT_DIR),
                 QStringLiteral("form1-focus-Drive1"));
}

TEST_F(Form1Keyboard, TheDrawingSelectedFromTheMismatchListShowsInTheSelectionColour)
{
    auto *mismatches = qobject_cast<QAbstractItemView *>(control(*m_window, "List1"));
    auto *files = qobject_cast<QAbstractItemView *>(control(*m_window, "File1"));
    ASSERT_TRUE(mismatches && files);
    const QRect entry = mismatches->visualRect(mismatches->model()->index(0, 0));
    QTest::mouseClick(mismatches->viewport(), Qt::LeftButton, {}, entry.center());
    ASSERT_EQ(m_window->selectedFileName(), QStringLiteral("b.drw"));
    ASSERT_EQ(QApplication::focusWidget(), mismatches);

    // The selected row of the file list, right of its text, as the screen shows it.
    ASSERT_EQ(files->selectionModel()->selectedIndexes().size(), 1);
    const QRect row = files->visualRect(files->selectionModel()->selectedIndexes().first());
    const qreal ratio = m_window->devicePixelRatioF();
    const QRect device = devicePlace(*files->viewport(), row, ratio);
    const QPoint sample(device.right() - int(4 * ratio), device.center().y());
    QTest::qWait(20);
    const QImage shot = m_window->grab().toImage();
    const QColor shown = shot.pixelColor(sample);
    // As it shows while the file list has the focus: the style's selection colour, which is a
    // colour and not a grey.
    files->setFocus();
    QTest::qWait(20);
    const QColor focused = m_window->grab().toImage().pixelColor(sample);
    EXPECT_GE(focused.saturation(), 40) << focused.name().toStdString();
    EXPECT_LE(std::abs(shown.red() - focused.red()) + std::abs(shown.green() - focused.green())
                  + std::abs(shown.blue() - focused.blue()),
              24)
        << shown.name().toStdString() << " out of focus, " << focused.name().toStdString() << " with it";
    saveArtifact(QPixmap::fromImage(shot), QStringLiteral(BLATTWART_ARTIFACT_DIR),
                 QStringLiteral("form1-mismatch-selection"));
}

} // namespace
} // namespace blattwart::test
