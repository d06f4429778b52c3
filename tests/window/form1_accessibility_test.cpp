// SPDX-License-Identifier: MIT
// What a screen reader learns of the window through Qt's accessibility interfaces: the names of
// the controls, the picture's description, and the status line as a status bar named by its
// text, whose every new text is announced to it.

#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>


namespace blattwart::test {
namespace {

class Form1Accessibility : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("Zeichnungen"), {QStringLiteral("a.drw")});
        m_tree.startIn(QStringLiteral("Zeichnungen"));
        m_drives = m_tree.drives({});
        startWindow();
    }

    QAccessibleInterface *accessible(const char *name)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control(*m_window, name));
        EXPECT_NE(interface, nullptr) << name;
        return interface;
    }

    // The name a screen reader speaks: the control's own, or, where Qt names a control after its
    // value (a drop-down on Linux), the label's that it is the buddy of.
    static QString spokenName(QAccessibleInterface *interface)
    {
        const bool namedByValue = interface->role() == QAccessible::ComboBox
            && interface->text(QAccessible::Name) == interface->text(QAccessible::Value);
        if (!namedByValue)
            return interface->text(QAccessible::Name);
        const auto labels = interface->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
};

TEST_F(Form1Accessibility, ControlsAreNamedAfterTheirCaptionsOrRoles)
{
    const struct {
        const char *control;
        const char *name;
    } rows[] = {
        {"Drive1", "Laufwerk"},
        {"Dir1", "Verzeichnis"},
        {"File1", "Zeichnungen"},
        {"List1", "Zeichnungsname nicht gleich Modellname"},
        {"Text1", "Modellname"},
        {"cmd_check", "Prüfe das gesamte Verzeichnis"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface *interface = accessible(row.control);
        ASSERT_NE(interface, nullptr);
        EXPECT_EQ(spokenName(interface), QString::fromUtf8(row.name));
    }
}

TEST_F(Form1Accessibility, CaptionsLabelTheirControls)
{
    const struct {
        const char *control;
        const char *caption;
    } rows[] = {
        {"Drive1", "Laufwerk"},
        {"Text1", "Modellname:"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface *interface = accessible(row.control);
        ASSERT_NE(interface, nullptr);
        const auto labels = interface->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first().first->text(QAccessible::Name), QString::fromUtf8(row.caption));
    }
}

TEST_F(Form1Accessibility, ThePictureHasADescription)
{
    QAccessibleInterface *picture = accessible("Image1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_FALSE(picture->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(QStringLiteral("Fragezeichen")));
}

TEST_F(Form1Accessibility, TheStatusLineIsAStatusBarNamedByItsText)
{
    QAccessibleInterface *status = accessible("lblStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Status"));

    m_window->setStatus(MismatchText);
    EXPECT_EQ(status->text(QAccessible::Name), MismatchText);

    // A check of a drawing, as the user makes it, announces its verdict.
    auto *files = qobject_cast<QAbstractItemView *>(control(*m_window, "File1"));
    ASSERT_NE(files, nullptr);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualRect(files->model()->index(0, 0)).center());
    EXPECT_EQ(status->text(QAccessible::Name), MatchText);
}

// The status line's announcements: while it lives, the name changes of the status line that
// reach the screen reader's side of Qt, each with the name it then has.
class StatusAnnouncements final {
public:
    explicit StatusAnnouncements(QObject *statusLine)
    {
        s_statusLine = statusLine;
        s_names.clear();
        QAccessible::installUpdateHandler(&StatusAnnouncements::record);
    }
    ~StatusAnnouncements()
    {
        QAccessible::installUpdateHandler(nullptr);
        s_statusLine = nullptr;
    }
    Q_DISABLE_COPY_MOVE(StatusAnnouncements)

    QStringList names() const { return s_names; }

private:
    static void record(QAccessibleEvent *event)
    {
        if (event->object() == s_statusLine && event->type() == QAccessible::NameChanged)
            s_names.append(event->accessibleInterface()->text(QAccessible::Name));
    }

    static inline QObject *s_statusLine = nullptr;
    static inline QStringList s_names;
};

TEST_F(Form1Accessibility, EveryNewStatusTextIsAnnounced)
{
    // Qt passes the events on only while a screen reader listens: on the accessibility bus that
    // scripts/a11y-session starts (the test Window.AccessibilityOnTheBus), not offscreen.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") && !QAccessible::isActive())
        GTEST_SKIP() << "no screen reader listens here";
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        << "the accessibility bus did not come up";
    const StatusAnnouncements announcements(control(*m_window, "lblStatus"));

    // A check of a drawing, as the user makes it, then a sweep over the folder.
    auto *files = qobject_cast<QAbstractItemView *>(control(*m_window, "File1"));
    ASSERT_NE(files, nullptr);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualRect(files->model()->index(0, 0)).center());
    QTest::mouseClick(control(*m_window, "cmd_check"), Qt::LeftButton);
    // The same text again is no news.
    QTest::mouseClick(control(*m_window, "cmd_check"), Qt::LeftButton);

    EXPECT_EQ(announcements.names(), (QStringList{MatchText, QStringLiteral("1 files checked")}));
}

} // namespace
} // namespace blattwart::test
