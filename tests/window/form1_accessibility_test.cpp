// What a screen reader learns of the window through Qt's accessibility interfaces: the names of
// the controls, the picture's description, and the status line as a status bar named by its
// text. (The offscreen platform keeps accessibility inactive, so the change events themselves
// cannot be recorded here.)

#include <tests/support/windowtest.h>

#include <ui/form1.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>


namespace blattwart::test {
namespace {

class Form1Accessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeSettings();
        folders.makeDrawings(QStringLiteral("Zeichnungen"), {QStringLiteral("a.drw")});
        folders.enter(QStringLiteral("Zeichnungen"));
        form = std::make_unique<Form1>(folders.drives({}));
        showAndActivate(*form);
    }

    QAccessibleInterface *accessible(const char *name)
    {
        QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control(*form, name));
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

    WindowFolders folders;
    std::unique_ptr<Form1> form;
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

    form->setStatus(MismatchText);
    EXPECT_EQ(status->text(QAccessible::Name), MismatchText);

    // A check of a drawing, as the user makes it, announces its verdict.
    auto *files = qobject_cast<QAbstractItemView *>(control(*form, "File1"));
    ASSERT_NE(files, nullptr);
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualRect(files->model()->index(0, 0)).center());
    EXPECT_EQ(status->text(QAccessible::Name), MatchText);
}

} // namespace
} // namespace blattwart::test
