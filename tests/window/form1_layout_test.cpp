// SPDX-License-Identifier: MIT
// The window as it looks: places, texts, visibility, stacking, colours, keyboard order, the
// icon and the picture, Qt's own texts in German, and a screenshot to look at.

#include <tests/support/windowtest.h>

#include <ui/form1.h>
#include <ui/listrows.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// Checks how the window looks against a table of expected controls, which drives the placement
// test and the resize test. The fixture lays out a folder of drawings, sets it as the start folder
// and makes the window; a test that needs real visibility, application focus or painted pixels
// calls showAndActivate itself before it looks. The remaining tests fetch single controls by name
// and compare stacking, palettes, pixels of a grabbed image, wrapping, keyboard order, the icon
// and the picture. Two tests also save a screenshot for a person to look at.
struct ControlRow {
    const char *name;
    // Given as x, y, width, height in the parent's coordinates. A right or bottom edge is
    // therefore start + size - 1: {16, 320, 336, 1} covers x 16 to 351 on the single row y = 320.
    QRect geometry;
    const char *text; // nullptr: the control shows no text of its own
    // Compared with isVisible(), which is true only while the window itself is shown too, so the
    // window has to be on screen before this is checked.
    bool visibleAtStart;
};

// Some of these boxes overlap on purpose: List1 covers y 80 to 304 and so all of Image1 (y 104 to
// 244). StrOut begins at x = 512, to the right of a window that is 502 wide.
const ControlRow Controls[] = {
    {"Label4", {16, 0, 473, 17},
     "Tool zur Überprüfung ob die Zeichnung ein Modell gleichen Namens enthält", true},
    {"Drive1", {16, 16, 257, 21}, nullptr, true},
    {"cmd_check", {296, 16, 193, 25}, "Prüfe das gesamte Verzeichnis", true},
    {"Dir1", {16, 48, 257, 111}, nullptr, true},
    {"Label2", {296, 48, 193, 33}, "Zeichnungsname nicht gleich Modellname:", false},
    {"List1", {296, 80, 193, 225}, nullptr, false},
    {"Image1", {296, 104, 193, 141}, nullptr, true},
    {"File1", {16, 168, 257, 97}, nullptr, true},
    {"Label1", {16, 272, 97, 17}, "Modellname:", true},
    {"Text1", {16, 288, 257, 19}, "", true},
    {"Label3", {360, 312, 129, 17}, "Morvanske · v" BLATTWART_VERSION, true},
    {"Line1", {16, 320, 336, 1}, nullptr, true},
    {"lblStatus", {16, 328, 473, 17}, "Status", true},
    {"StrOut", {512, 112, 193, 17}, "Counter", false},
};

// QWidget has no text() common to all controls, so the known kinds are tried in turn. Any other
// widget gives a null string.
QString textOf(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return {};
}

// The control lies at its place; a list holds whole rows there, its height rounded down to them.
void expectAtPlace(QWidget *widget, const QRect &place)
{
    auto *list = qobject_cast<QAbstractItemView *>(widget);
    if (!list) {
        EXPECT_EQ(widget->geometry(), place);
        return;
    }
    const QRect actual = widget->geometry();
    EXPECT_EQ(actual.topLeft(), place.topLeft());
    EXPECT_EQ(actual.width(), place.width());
    const int row = listRowHeight(*list);
    EXPECT_EQ((actual.height() - 2 * list->frameWidth()) % row, 0) << "rows of " << row;
    EXPECT_LE(actual.height(), place.height());
    EXPECT_GT(actual.height(), place.height() - row);
}

class Form1Layout : public WindowOnFolder {
protected:
    // The drawings, the subfolders, the start folder and the drives are all in place before
    // makeWindow(), so the window is built on a finished tree.
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        m_tree.makeDrawings(QStringLiteral("Zeichnungen"),
                             {QStringLiteral("flansch.drw.1"), QStringLiteral("flansch.drw.2"),
                              QStringLiteral("lagerbock.drw"), QStringLiteral("welle.drw.10")});
        m_tree.makeFolder(QStringLiteral("Zeichnungen/Alt"));
        m_tree.makeFolder(QStringLiteral("Zeichnungen/Neu"));
        m_tree.startIn(QStringLiteral("Zeichnungen"));
        m_drives = m_tree.drives({});
        makeWindow();
    }

    // The controls in the order in which the window stacks them, lowest first.
    int stackIndex(const char *name) { return int(m_window->children().indexOf(control(*m_window, name))); }
};

TEST_F(Form1Layout, ControlsHaveTheirPlacesTextsAndVisibility)
{
    showAndActivate(*m_window);
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("BLATTWART"));
    EXPECT_EQ(m_window->size(), QSize(502, 352));
    for (const ControlRow &row : Controls) {
        SCOPED_TRACE(row.name);
        QWidget *widget = control(*m_window, row.name);
        ASSERT_NE(widget, nullptr);
        expectAtPlace(widget, row.geometry);
        if (row.text) {
            EXPECT_EQ(textOf(widget), QString::fromUtf8(row.text));
        }
        EXPECT_EQ(widget->isVisible(), row.visibleAtStart);
    }
    // To look at: the window as it starts.
    saveArtifact(m_window->grab(), QStringLiteral(BLATTWART_ARTIFACT_DIR), QStringLiteral("form1-start"));
}

TEST_F(Form1Layout, ResizingMovesNothingAndShowsNoFurtherControl)
{
    showAndActivate(*m_window);
    m_window->resize(900, 700);
    QTest::qWait(20);
    for (const ControlRow &row : Controls) {
        SCOPED_TRACE(row.name);
        expectAtPlace(control(*m_window, row.name), row.geometry);
        EXPECT_EQ(control(*m_window, row.name)->isVisible(), row.visibleAtStart);
    }
}

TEST_F(Form1Layout, OverlappingControlsLieAsGiven)
{
    // Children are kept in stacking order: a later one lies above an earlier one.
    EXPECT_GT(stackIndex("List1"), stackIndex("Image1"));
    EXPECT_GT(stackIndex("List1"), stackIndex("Label2"));
    // Text1 starts on row 288, which is also Label1's last row (272 + 17 - 1).
    EXPECT_GT(stackIndex("Text1"), stackIndex("Label1"));
    EXPECT_GT(stackIndex("lblStatus"), stackIndex("Label3"));

    m_window->appendMismatch(QStringLiteral("FLANSCH"), {}, {});
    m_window->appendMismatch(QStringLiteral("WELLE"), {}, {});
    // The list starts hidden and childAt() passes over hidden widgets, so without this call the
    // probes below would find the controls beneath it.
    m_window->showMismatchList();
    m_window->showMismatchCaption();
    m_window->setCounter(QStringLiteral("4"));
    m_window->setStatus(QStringLiteral("4 files checked"));
    m_window->setModelName(QStringLiteral("WELLE"));
    showAndActivate(*m_window);
    // To look at: the window as a sweep leaves it.
    saveArtifact(m_window->grab(), QStringLiteral(BLATTWART_ARTIFACT_DIR), QStringLiteral("form1-after-sweep"));
    // Each point lies in two controls at once; the name is that of the one that must be on top.
    // For example, Label2 ends on row 48 + 33 - 1 = 80, where List1 begins.
    const struct {
        QPoint point;
        const char *expected;
    } overlaps[] = {
        {{300, 80}, "List1"},      // Label2's last row
        {{390, 170}, "List1"},     // the middle of the picture
        {{20, 288}, "Text1"},      // Label1's last row
        {{400, 328}, "lblStatus"}, // Label3's last row
    };
    for (const auto &overlap : overlaps) {
        SCOPED_TRACE(overlap.expected);
        QWidget *top = m_window->childAt(overlap.point);
        ASSERT_NE(top, nullptr);
        QWidget *expected = control(*m_window, overlap.expected);
        // childAt() returns the innermost widget. For a list that is its viewport and not the
        // list, hence the ancestor test.
        EXPECT_TRUE(top == expected || expected->isAncestorOf(top));
    }
}

TEST_F(Form1Layout, ColoursAndFramesAreAsGiven)
{
    auto *status = qobject_cast<QLabel *>(control(*m_window, "lblStatus"));
    auto *counter = qobject_cast<QLabel *>(control(*m_window, "StrOut"));
    auto *credit = qobject_cast<QLabel *>(control(*m_window, "Label3"));
    ASSERT_TRUE(status && counter && credit);
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    // A plain label fills its area with the Window colour only when this is set; the palette entry
    // alone would paint nothing.
    EXPECT_TRUE(status->autoFillBackground());
    EXPECT_EQ(status->frameShape(), QFrame::Box);
    EXPECT_EQ(status->lineWidth(), 1);
    EXPECT_EQ(counter->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    for (const char *name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        auto *label = qobject_cast<QLabel *>(control(*m_window, name));
        EXPECT_FALSE(label->autoFillBackground()); // transparent
        EXPECT_TRUE(label->wordWrap());
    }

    showAndActivate(*m_window);
    // The grabbed image is in device pixels, so at a scale of 2 it is twice as wide and as high as
    // the window.
    const QImage image = m_window->grab().toImage();
    const qreal ratio = m_window->devicePixelRatioF();
    // The device pixel at the middle of a pixel of the window, at a display scale too.
    const auto shot = [&](int x, int y) {
        // The half moves to the pixel's middle before scaling. At a ratio of 1.5, x = 100 gives
        // 100.5 * 1.5 = 150.75, so column 150.
        return image.pixelColor(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
    };
    // Line and border are compared with the palette's own text colour, so the test does not depend
    // on the desktop's theme for it.
    const QColor text = m_window->palette().color(QPalette::WindowText);
    EXPECT_EQ(shot(100, 320), text);                     // the separator line
    EXPECT_EQ(shot(351, 320), text);                     // ... to its end
    EXPECT_EQ(shot(100, 319), QColor(Qt::white));        // one pixel wide
    EXPECT_EQ(shot(353, 320), QColor(Qt::white));
    EXPECT_EQ(shot(480, 336), QColor(0xE0, 0xE0, 0xE0)); // inside the status line
    EXPECT_EQ(shot(16, 328), text);                      // its border
    // The controls inside the window end at x = 488, so this point meets nothing but background.
    EXPECT_EQ(shot(495, 200), QColor(Qt::white));        // the window's background
}

TEST_F(Form1Layout, LongTextsWrapAtSpacesAndAreCutBelowTheLabel)
{
    auto *caption = qobject_cast<QLabel *>(control(*m_window, "Label2"));
    auto *status = qobject_cast<QLabel *>(control(*m_window, "lblStatus"));
    // The caption needs its second line; a status text of many words does not grow the label.
    EXPECT_GT(caption->heightForWidth(caption->width()), caption->fontMetrics().height());
    m_window->setStatus(QStringLiteral("eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf "
                                   "dreizehn vierzehn fünfzehn sechzehn siebzehn achtzehn"));
    EXPECT_EQ(status->height(), 17);
    // The wrapped text would need more than the 17 pixels that the label keeps, so the rest is cut
    // off.
    EXPECT_GT(status->heightForWidth(status->width()), 17);
}

TEST_F(Form1Layout, FocusStartsInTheModelNameBox)
{
    // Asks the window which child holds its focus, which has an answer before the window is
    // active. The application-wide query below needs the active window.
    EXPECT_EQ(m_window->focusWidget(), control(*m_window, "Text1"));
    showAndActivate(*m_window);
    EXPECT_EQ(QApplication::focusWidget(), control(*m_window, "Text1"));
}

// The names of the controls that Tab (or Shift+Tab) visits, starting in Text1.
QStringList tabWalk(Form1 &form, Qt::Key key, int steps)
{
    QStringList visited;
    control(form, "Text1")->setFocus();
    for (int i = 0; i < steps; ++i) {
        // Read anew on each step, because the key must go to whichever control the last one
        // reached. With no focus the walk ends early and the shorter list fails the comparison.
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        // Recorded before the key is sent, so the start counts as a step: 6 steps give Text1 and
        // five moves, and where the sixth key leads is not recorded.
        visited.append(focus->objectName());
        // Qt reports Shift+Tab as Key_Backtab with Shift held, so the modifier goes with that key.
        QTest::keyClick(focus, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return visited;
}

TEST_F(Form1Layout, TabOrderSkipsTheHiddenMismatchList)
{
    showAndActivate(*m_window);
    // Ends in Text1 again, which shows that the order is a closed ring of five controls.
    const QStringList forward{"Text1", "Drive1", "File1", "Dir1", "cmd_check", "Text1"};
    EXPECT_EQ(tabWalk(*m_window, Qt::Key_Tab, 6), forward);
    const QStringList backward{"Text1", "cmd_check", "Dir1", "File1", "Drive1", "Text1"};
    EXPECT_EQ(tabWalk(*m_window, Qt::Key_Backtab, 6), backward);
}

TEST_F(Form1Layout, TabOrderTakesInTheShownMismatchList)
{
    m_window->showMismatchList();
    m_window->showMismatchCaption();
    showAndActivate(*m_window);
    // The shown list adds one stop between Dir1 and cmd_check, so the round takes 7 steps.
    const QStringList forward{"Text1", "Drive1", "File1", "Dir1", "List1", "cmd_check", "Text1"};
    EXPECT_EQ(tabWalk(*m_window, Qt::Key_Tab, 7), forward);
    const QStringList backward{"Text1", "cmd_check", "List1", "Dir1", "File1", "Drive1", "Text1"};
    EXPECT_EQ(tabWalk(*m_window, Qt::Key_Backtab, 7), backward);
}

TEST_F(Form1Layout, IconIsFourOpaqueTriangles)
{
    // At one pixel a point: on a scaled display the icon would otherwise come at its larger size.
    const QImage icon = m_window->windowIcon().pixmap(QSize(33, 33), 1.0).toImage();
    ASSERT_EQ(icon.size(), QSize(33, 33));
    EXPECT_FALSE(icon.hasAlphaChannel());
    // The four probes lie near the middle of each edge; the centre of a 33 by 33 image is (16,
    // 16).
    EXPECT_EQ(icon.pixelColor(16, 2), QColor(0xAB, 0x00, 0x00));  // top
    EXPECT_EQ(icon.pixelColor(30, 16), QColor(0xAC, 0x66, 0x00)); // right
    EXPECT_EQ(icon.pixelColor(16, 30), QColor(0xAC, 0xB2, 0x00)); // bottom
    EXPECT_EQ(icon.pixelColor(2, 16), QColor(0xAC, 0xE4, 0x00));  // left
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 33; ++x)
            ASSERT_EQ(icon.pixelColor(x, y).alpha(), 255) << x << "," << y;
}

TEST_F(Form1Layout, PictureIsStretchedToItsBox)
{
    auto *picture = qobject_cast<QLabel *>(control(*m_window, "Image1"));
    ASSERT_NE(picture, nullptr);
    // Drawn at 400 by 283 times the smallest scale that gives each device pixel of the box a
    // pixel of its own: 1x at 100 % to 200 %, 2x above.
    const int scale = picture->pixmap().width() / 400;
    EXPECT_EQ(picture->pixmap().size(), QSize(400, 283) * scale);
    EXPECT_GE(picture->pixmap().width(), picture->width() * picture->devicePixelRatioF());
    EXPECT_LT((scale - 1) * 400, picture->width() * picture->devicePixelRatioF());
    EXPECT_TRUE(picture->hasScaledContents());
    const QImage image = picture->pixmap().toImage();
    EXPECT_EQ(image.pixelColor(200 * scale, 2 * scale), QColor(Qt::white)); // the sheet
    EXPECT_EQ(image.pixelColor(34 * scale, 50 * scale).name(), QStringLiteral("#000000")); // the question mark
}

// The texts that Qt gives the window, as a user reads them: without the "&" of the access key
// and the shortcut after the tab.
QStringList shownTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    }
    return texts;
}

TEST_F(Form1Layout, QtsOwnTextsAreGermanAsTheWindowsAre)
{
    auto *edit = qobject_cast<QLineEdit *>(control(*m_window, "Text1"));
    ASSERT_NE(edit, nullptr);
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    EXPECT_EQ(shownTexts(menu->actions()),
              (QStringList{QStringLiteral("Rückgängig"), QStringLiteral("Wiederherstellen"),
                           QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"), QStringLiteral("Einfügen"),
                           QStringLiteral("Löschen"), QStringLiteral("Alles auswählen")}));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("BLATTWART"), QStringLiteral("Text"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No | QMessageBox::Close,
                    m_window.get());
    QStringList buttons;
    for (const auto button : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No, QMessageBox::Close})
        buttons.append(box.button(button)->text().remove(QLatin1Char('&')));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Ja"),
                                    QStringLiteral("Nein"), QStringLiteral("Schließen")}));
}

} // namespace
} // namespace blattwart::test
