// The window from the keyboard: Enter presses the focused sweep button, and the list that has
// the focus shows it plainly.

#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

class Form1Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeSettings();
        folders.makeDrawings(QStringLiteral("Zeichnungen"), {QStringLiteral("a.drw"), QStringLiteral("b.drw")});
        folders.makeFolder(QStringLiteral("Zeichnungen/Alt"));
        folders.startIn(QStringLiteral("Zeichnungen"));
        form = std::make_unique<Form1>(folders.drives({}));
        form->setEventObserver([this](Event event, int) {
            if (event == Event::SweepClick)
                ++sweeps;
        });
        form->showMismatchList();
        showAndActivate(*form);
    }

    // The colour of the frame of a control, halfway along its top edge, as the window shows it.
    QColor frameColour(const char *name)
    {
        QTest::qWait(10);
        const QWidget *widget = control(*form, name);
        const QImage shot = form->grab().toImage();
        const qreal ratio = form->devicePixelRatioF();
        const QPoint top(widget->geometry().center().x(), widget->geometry().top());
        return shot.pixelColor(int(top.x() * ratio), int(top.y() * ratio) + 1);
    }

    WindowFolders folders;
    std::unique_ptr<Form1> form;
    int sweeps = 0;
};

TEST_F(Form1Keyboard, EnterKeypadEnterAndSpaceOnTheFocusedButtonRunTheSweep)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    QWidget *button = control(*form, "cmd_check");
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
        QWidget *widget = control(*form, name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(sweeps, 0);
}

TEST_F(Form1Keyboard, TheFocusedListIsFramedInTheSelectionColour)
{
    const QColor highlight = form->palette().color(QPalette::Active, QPalette::Highlight);
    const char *const lists[] = {"File1", "Dir1", "List1"};
    // Tab from the drive list walks through the three lists.
    control(*form, "Drive1")->setFocus();
    for (const char *focused : lists) {
        SCOPED_TRACE(focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), control(*form, focused));
        for (const char *list : lists) {
            SCOPED_TRACE(list);
            if (list == focused)
                EXPECT_EQ(frameColour(list), highlight);
            else
                EXPECT_NE(frameColour(list), highlight);
        }
        // To look at: which list has the focus, as a user sees it.
        const QString folder = QStringLiteral(BLATTWART_ARTIFACT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/form1-focus-") + QLatin1String(focused)
                                      + QStringLiteral(".png")));
    }
    control(*form, "Text1")->setFocus();
    for (const char *list : lists)
        EXPECT_NE(frameColour(list), highlight) << list;
}

} // namespace
} // namespace blattwart::test
