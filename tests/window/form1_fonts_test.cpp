// SPDX-License-Identifier: MIT
// Every fixed text shows in full within its place at the desktops' default fonts and at the
// window system's own, with a pixel clear of its control's frame on the screen; the layout keeps
// its places at a font that fits them and grows in proportion for a larger one, no further than
// the font needs and never beyond the screen; and every control keeps its frame. Run at several
// QT_SCALE_FACTOR and QT_FONT_DPI settings, on X11 and on Windows at several display scales
// (see CMakeLists.txt); each run keeps a screenshot per font.

#include <tests/support/windowtest.h>

#include <ui/form1.h>
#include <ui/statusline.h>
#include <ui/textplaces.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace blattwart::test {
namespace {

struct FontRow {
    const char *family; // nullptr: the window system's own font ("MS Shell Dlg" on Windows)
    int pointSize;
    const char *desktop;
};

// For the names of the tests: "DejaVu Sans 9 pt" rather than the row's bytes.
void PrintTo(const FontRow &row, std::ostream *out)
{
    if (row.family)
        *out << row.family << ' ' << row.pointSize << " pt";
    else
        *out << "the window system's font";
}

const FontRow Fonts[] = {
    {"DejaVu Sans", 9, "debian-9"},
    {"DejaVu Sans", 10, "debian-10"},
    {"Cantarell", 11, "gnome"},
    {"Noto Sans", 10, "kde"},
    // Qt's own default size where Cantarell is the sans-serif of fontconfig and no desktop
    // theme gives Qt a font (a GNOME session's QT_FONT_DPI without a platform theme)
    {"Cantarell", 9, "gnome-sans"},
    {nullptr, 0, "system"},
};

// The places of the layout at a font that fits them.
const struct {
    const char *name;
    QRect place;
} Places[] = {
    {"Label4", {16, 0, 473, 17}},     {"Drive1", {16, 16, 257, 21}},  {"cmd_check", {296, 16, 193, 25}},
    {"Dir1", {16, 48, 257, 111}},     {"Label2", {296, 48, 193, 33}}, {"List1", {296, 80, 193, 225}},
    {"Image1", {296, 104, 193, 141}}, {"File1", {16, 168, 257, 97}},  {"Label1", {16, 272, 97, 17}},
    {"Text1", {16, 288, 257, 19}},    {"Label3", {360, 312, 129, 17}}, {"lblStatus", {16, 328, 473, 17}},
};

// The display's DPI that a run on Windows under Wine sets (LogPixels, see cmake/wine-run.in);
// 0 elsewhere.
int displayDpi()
{
    return qEnvironmentVariableIntValue("BLATTWART_WINE_DPI");
}

// A run's settings, for the names of its screenshots.
QString scaleName()
{
    QString name = QStringLiteral("scale") + qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    if (qEnvironmentVariableIsSet("QT_FONT_DPI"))
        name += QStringLiteral("-dpi") + qEnvironmentVariable("QT_FONT_DPI");
    if (displayDpi() > 0)
        name += QStringLiteral("-logpixels") + QString::number(displayDpi());
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        name += QLatin1Char('-') + QGuiApplication::platformName();
    return name;
}

// The device pixels per pixel that the run's settings ask for: the scale factor times the font
// DPI's share of 96, or the display's DPI's share of 96.
qreal expectedPixelRatio()
{
    bool ok = false;
    qreal ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok)
        ratio = 1;
    if (displayDpi() > 0)
        ratio *= displayDpi() / 96.0;
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI", &ok);
    return ok ? ratio * dpi / 96.0 : ratio;
}

// Whether the screen's available area holds the window at 502 by 352 with its frame.
bool screenHoldsGivenSize(const QWidget &form)
{
    const QSize available = form.screen()->availableGeometry().size();
    const QSize frame = form.frameGeometry().size() - form.size();
    return available.width() >= 502 + frame.width() && available.height() >= 352 + frame.height();
}

bool isList(std::string_view name)
{
    return name == "Dir1" || name == "File1" || name == "List1";
}

// On the one fixture of the window tests, at each of the desktops' fonts.
class Form1Fonts : public WindowOnFolder, public ::testing::WithParamInterface<FontRow> {
protected:
    void SetUp() override
    {
        m_previousFont = QApplication::font();
        const QFont font = GetParam().family
            ? QFont(QString::fromLatin1(GetParam().family), GetParam().pointSize)
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (GetParam().family && QFontInfo(font).family() != QString::fromLatin1(GetParam().family)) {
#ifdef Q_OS_WIN
            GTEST_SKIP() << GetParam().family << " is not installed";
#else
            FAIL() << GetParam().family << " is not installed (scripts/deps test installs it)";
#endif
        }
        QApplication::setFont(font);

        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        // The first row of each list starts with the dots of "Ä".
        m_tree.makeDrawings(QStringLiteral("Zeichnungen"),
                            {QStringLiteral("Ärger.drw"), QStringLiteral("Dorn.drw"), QStringLiteral("gjpqy-Lagerbock.drw.2"),
                             QStringLiteral("Welle.drw.10")});
        for (const char *folder : {"Ägypten", "Gänge", "Hütte", "Kugel", "Lager", "Mühle", "Nabe", "Öse", "Rad", "Zahn"})
            m_tree.makeFolder(QStringLiteral("Zeichnungen/") + QString::fromUtf8(folder));
        m_tree.startIn(QStringLiteral("Zeichnungen"));
        startWindow([](Form1 &form) {
            form.appendMismatch(QStringLiteral("ÄRGER"), {}, {});
            form.appendMismatch(QStringLiteral("GJPQY-LAGERBOCK"), {}, {});
            form.showMismatchCaption();
            form.showMismatchList();
            form.setModelName(QStringLiteral("Äquatorgjpq"));
            form.setStatus(QStringLiteral("Achtung : Zeichnung enthält Modell NICHT gleichen Namens"));
        });
    }

    void TearDown() override
    {
        WindowOnFolder::TearDown();
        QApplication::setFont(m_previousFont);
    }

    template <typename T>
    T *child(const char *name)
    {
        auto *widget = qobject_cast<T *>(control(*m_window, name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void expectFits(const char *name, const TextPlace &place)
    {
        const auto text = [](const QRect &r) {
            return QString::asprintf("%d,%d %dx%d", r.x(), r.y(), r.width(), r.height()).toStdString();
        };
        EXPECT_TRUE(place.fits()) << name << ": text " << text(place.text) << " in contents "
                                  << text(place.contents) << ", ink " << text(place.ink) << " in "
                                  << text(place.clear);
    }

private:
    QFont m_previousFont;
};

TEST_P(Form1Fonts, EveryTextLiesInsideItsControl)
{
    for (const char *name : {"Label4", "Label2", "Label1", "Label3"}) {
        auto *label = child<QLabel>(name);
        // The label's own contents rectangle: the places agree with what QLabel uses.
        const TextPlace place = labelTextPlace(*label, label->size(), label->text());
        EXPECT_EQ(place.contents, label->contentsRect()) << name;
        expectFits(name, place);
    }
    auto *status = child<StatusLine>("lblStatus");
    for (const char *text : {"Achtung : Zeichnung enthält Modell NICHT gleichen Namens",
                             "Verzeichnis nicht lesbar !", "Laufwerk nicht verfügbar !",
                             "40000 files checked, 17 nicht lesbar", "Status"}) {
        expectFits(text, status->textPlace(status->size(), QString::fromUtf8(text)));
    }
    auto *button = child<QPushButton>("cmd_check");
    expectFits("cmd_check", buttonTextPlace(*button, button->size()));
    auto *edit = child<QLineEdit>("Text1");
    expectFits("Text1", lineEditTextPlace(*edit, edit->size(), edit->text()));
    auto *drives = child<QComboBox>("Drive1");
    expectFits("Drive1", comboTextPlace(*drives, drives->size(), drives->currentText()));

    // Each list row is as high as a line of the font; the rows lie inside the list's frame.
    for (const char *name : {"Dir1", "File1", "List1"}) {
        auto *view = child<QAbstractItemView>(name);
        ASSERT_GT(view->model()->rowCount(), 0) << name;
        const QRect row = view->visualRect(view->model()->index(0, 0));
        EXPECT_GE(row.height(), view->fontMetrics().height()) << name;
        EXPECT_TRUE(view->rect().contains(view->viewport()->geometry())) << name;
    }
}

TEST_P(Form1Fonts, LayoutKeepsItsPlacesOrGrowsInProportion)
{
    // The window's width tells the growth; every place is the given one grown by it. Where the
    // screen does not hold the window at its given size, it shrinks in proportion.
    const double scale = m_window->width() / 502.0;
    if (!screenHoldsGivenSize(*m_window)) {
        EXPECT_LT(scale, 1.0);
    } else {
        EXPECT_GE(scale, 1.0);
    }
    EXPECT_NEAR(m_window->height() / 352.0, scale, 0.01);
    for (const auto &row : Places) {
        SCOPED_TRACE(row.name);
        const QRect actual = control(*m_window, row.name)->geometry();
        EXPECT_NEAR(actual.x(), row.place.x() * scale, 1.0);
        EXPECT_NEAR(actual.y(), row.place.y() * scale, 1.0);
        EXPECT_NEAR(actual.width(), row.place.width() * scale, 1.0);
        if (row.name == std::string_view("lblStatus")) {
            // The status line grows down where its font's ink needs the rows, within the window.
            EXPECT_GE(actual.height(), row.place.height() * scale - 1.0);
            EXPECT_LT(actual.bottom(), m_window->height() - 1);
        } else if (!isList(row.name)) { // the lists hold whole rows (see ListsHoldWholeRows)
            EXPECT_NEAR(actual.height(), row.place.height() * scale, 1.0);
        }
    }
    // No further than the font asks for: a quarter above the growth that its line height needs
    // in the status line (its ink and a pixel clear of the border above and below), and the
    // window system's own font needs none to speak of.
    const QFontMetrics metrics = m_window->fontMetrics();
    EXPECT_LE(scale, 1.25 * std::max({1.0, (metrics.height() + 4) / 17.0,
                                      metrics.horizontalAdvance(control(*m_window, "Label4")->property("text").toString())
                                          / 465.0}));
    if (!GetParam().family) {
        EXPECT_LE(scale, 1.1) << "the window system's font";
    }
    // Never beyond the screen.
    const QSize available = m_window->screen()->availableGeometry().size();
    const QSize frame = m_window->frameGeometry().size();
    EXPECT_LE(frame.width(), available.width());
    EXPECT_LE(frame.height(), available.height());
    std::cout << "[ MEASURED ] " << ::testing::PrintToString(GetParam()) << " (" << m_window->font().toString().toStdString()
              << ", " << QFontInfo(m_window->font()).pixelSize() << " px, line " << metrics.height() << "): growth " << scale << ", window "
              << m_window->width() << "x" << m_window->height() << ", " << int(std::lround(m_window->width() * m_window->devicePixelRatioF()))
              << "x" << int(std::lround(m_window->height() * m_window->devicePixelRatioF())) << " device pixels at "
              << m_window->devicePixelRatioF() << std::endl;

    // Nothing follows the window's own size.
    const QRect status = control(*m_window, "lblStatus")->geometry();
    m_window->resize(m_window->size() * 2);
    QTest::qWait(20);
    EXPECT_EQ(control(*m_window, "lblStatus")->geometry(), status);
}

// The rows, in device pixels, that hold ink within area of image: any but the faintest, as the
// dots of "Ä" drawn a fraction of a pixel off can be grey on one screen and black on another.
int inkRows(const QImage &image, const QRect &area)
{
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).lightness() < 160) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The ink height of text in font when nothing cuts it, at the device pixel ratio.
int uncutInkRows(const QString &text, const QFont &font, qreal ratio)
{
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 20, metrics.height() * 3);
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, metrics.height() + metrics.ascent()), text);
    painter.end();
    return inkRows(image, image.rect());
}

// The same screenshot measure, with nothing of the code under test: the text that a control
// draws is as high in ink as the same text drawn where nothing cuts it, so no ascender or
// descender is lost to the control's edge or frame.
TEST_P(Form1Fonts, TextsAreDrawnUncut)
{
    const QString status = QStringLiteral("Achtung : Zeichnung enthält Modell NICHT gleichen Namens");
    m_window->setFocus();
    QTest::qWait(20);
    const QImage shot = m_window->grab().toImage();
    const qreal ratio = m_window->devicePixelRatioF();
    const struct {
        const char *name;
        QString text;
        int inset; // pixels of frame to leave out
    } rows[] = {
        {"lblStatus", status, 1},
        {"Label4", QStringLiteral("Tool zur Überprüfung ob die Zeichnung ein Modell gleichen Namens enthält"), 0},
        {"Label1", QStringLiteral("Modellname:"), 0},
        {"cmd_check", QStringLiteral("Prüfe das gesamte Verzeichnis"), 3},
        {"Text1", QStringLiteral("Äquatorgjpq"), 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QRect place = control(*m_window, row.name)->geometry().adjusted(row.inset, row.inset, -row.inset, -row.inset);
        const QRect device(QPoint(int(std::ceil(place.left() * ratio)), int(std::ceil(place.top() * ratio))),
                           QPoint(int((place.right() + 1) * ratio) - 1, int((place.bottom() + 1) * ratio) - 1));
        const int expected = uncutInkRows(row.text, control(*m_window, row.name)->font(), ratio);
        EXPECT_GE(inkRows(shot, device), expected - 1) << "of " << expected << " rows at ratio " << ratio;
    }
}

QRect devicePlace(const QRect &geometry, qreal ratio);
bool clearlyDifferent(QColor a, QColor b, int by);

// The whole window lies within the screen's available area, frame and all, and the screen shows
// all of it as the window draws itself (on a platform that shows the screen).
TEST_P(Form1Fonts, WholeWindowIsDrawnWithinTheScreen)
{
    QScreen *screen = m_window->screen();
    EXPECT_TRUE(screen->availableGeometry().contains(m_window->frameGeometry()))
        << "frame " << m_window->frameGeometry().width() << "x" << m_window->frameGeometry().height() << " at "
        << m_window->frameGeometry().x() << "," << m_window->frameGeometry().y() << " in "
        << screen->availableGeometry().width() << "x" << screen->availableGeometry().height();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return; // no screen to look at
    m_window->setFocus();
    QTest::qWait(50);
    const QImage drawn = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = m_window->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
    // Points spread over the whole window where it drew something other than its white
    // background (the window is white where nothing is drawn, as is an empty screen), nearly
    // all as the window drew them, each within two device pixels of its place: a window system
    // may put the contents a pixel off the place that Qt tells. Under Wine the screen shows a
    // window a while after it was drawn: asked again for up to a few seconds.
    const auto differingPoints = [&drawn](const QImage &shown, int *drawnPoints) {
        int differing = 0;
        *drawnPoints = 0;
        for (int j = 1; j < 60; ++j) {
            for (int i = 1; i < 60; ++i) {
                const QPoint p(drawn.width() * i / 60, drawn.height() * j / 60);
                if (!clearlyDifferent(drawn.pixelColor(p), Qt::white, 24))
                    continue;
                ++*drawnPoints;
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy) {
                    for (int dx = -2; dx <= 2 && !found; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        found = shown.rect().contains(q) && !clearlyDifferent(drawn.pixelColor(p), shown.pixelColor(q), 24);
                    }
                }
                differing += found ? 0 : 1;
            }
        }
        return differing;
    };
    QImage shown;
    int drawnPoints = 0, differing = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        QTest::qWait(attempt == 0 ? 100 : 250);
        // The whole screen, then the window's device pixels of it: a grab of the window's own
        // rectangle fails under Wine where it ends a fraction of a pixel beyond the screen.
        const QImage screenShot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = m_window->devicePixelRatioF();
        shown = screenShot.copy(QRect(QPoint(int(std::lround(origin.x() * ratio)), int(std::lround(origin.y() * ratio))),
                                      drawn.size()));
        ASSERT_EQ(shown.size(), drawn.size());
        differing = differingPoints(shown, &drawnPoints);
        if (differing <= drawnPoints / 20)
            break;
    }
    EXPECT_GT(drawnPoints, 300);
    EXPECT_LE(differing, drawnPoints / 20) << "of " << drawnPoints << " drawn points the screen shows otherwise"
                                           << " (the window at " << origin.x() << "," << origin.y() << ", "
                                           << m_window->width() << "x" << m_window->height() << ")";
    saveArtifact(QPixmap::fromImage(shown), QStringLiteral(BLATTWART_ARTIFACT_DIR),
                 QStringLiteral("form1-on-screen-") + QLatin1String(GetParam().desktop) + QStringLiteral("-scale")
                     + qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")));
}

// The rows of the three lists, as a user sees them: the first row at the list's top edge and
// the rows below it, none selected (the directory list scrolled to its first subfolder).
struct ShownRow {
    const char *list;
    int row;
};

std::vector<ShownRow> rowsToLookAt(Form1 &form)
{
    auto *dirs = qobject_cast<QAbstractItemView *>(control(form, "Dir1"));
    int firstSubfolder = -1;
    for (int row = 0; row < dirs->model()->rowCount(); ++row) {
        if (dirs->model()->index(row, 0).data().toString() == QStringLiteral("Ägypten"))
            firstSubfolder = row;
    }
    EXPECT_GE(firstSubfolder, 0);
    dirs->scrollTo(dirs->model()->index(std::max(firstSubfolder, 0), 0), QAbstractItemView::PositionAtTop);
    return {{"File1", 0}, {"File1", 1}, {"File1", 2}, {"List1", 0}, {"List1", 1},
            {"Dir1", std::max(firstSubfolder, 0)}, {"Dir1", firstSubfolder + 1}, {"Dir1", firstSubfolder + 2}};
}

// Each row's text is drawn whole and keeps a pixel clear of its row's top and bottom edges: its
// ink within the row less a pixel on either side is as high as the same text drawn where nothing
// cuts it (the dots of "Ä" in the first row reach above a font's ascent under Wine's scales).
TEST_P(Form1Fonts, ListRowsAreDrawnWholeAndClearOfTheirEdges)
{
    m_window->setFocus(); // no focus frame in the lists
    const std::vector<ShownRow> rows = rowsToLookAt(*m_window);
    QTest::qWait(20);
    const QImage shot = m_window->grab().toImage();
    const qreal ratio = m_window->devicePixelRatioF();
    const int clear = std::max(1, int(ratio)); // a pixel of the window, in device pixels
    for (const ShownRow &shown : rows) {
        auto *list = qobject_cast<QAbstractItemView *>(control(*m_window, shown.list));
        const QModelIndex index = list->model()->index(shown.row, 0);
        const QString text = index.data().toString();
        SCOPED_TRACE(QStringLiteral("%1 row %2 \"%3\"").arg(QLatin1String(shown.list)).arg(shown.row).arg(text).toStdString());
        const QRect row = list->visualRect(index);
        ASSERT_TRUE(list->viewport()->rect().contains(row)) << "the row is not in sight";
        const QRect inForm(list->viewport()->mapTo(m_window.get(), row.topLeft()), row.size());
        const QRect device = devicePlace(inForm, ratio).adjusted(0, clear, 0, -clear);
        const int expected = uncutInkRows(text, list->font(), ratio);
        EXPECT_GE(inkRows(shot, device), expected - 1) << "of " << expected << " rows at ratio " << ratio;
    }
}

// Each list shows whole rows, as a list box does: its height, less its frame, is a whole number
// of rows, at most its place's height and less than a row below it.
TEST_P(Form1Fonts, ListsHoldWholeRows)
{
    const double scale = m_window->width() / 502.0;
    for (const auto &[name, height] : {std::pair{"Dir1", 111}, std::pair{"File1", 97}, std::pair{"List1", 225}}) {
        SCOPED_TRACE(name);
        auto *list = qobject_cast<QAbstractItemView *>(control(*m_window, name));
        const int row = list->visualRect(list->model()->index(0, 0)).height();
        ASSERT_GT(row, 0);
        EXPECT_EQ(list->viewport()->height() % row, 0) << "rows of " << row << " in " << list->viewport()->height();
        EXPECT_EQ(list->viewport()->height(), list->height() - 2 * list->frameWidth());
        EXPECT_LE(list->height(), height * scale + 1.0);
        EXPECT_GT(list->height(), height * scale - row - 1.0);
        std::cout << "[ MEASURED ] " << name << ": " << list->viewport()->height() / row << " rows of " << row
                  << " at growth " << scale << std::endl;
    }
}

// Whether the screenshot shows a frame line along each edge of the control: at points spread
// along every edge, a pixel clearly darker than white within the edge's outermost device pixels.
QStringList missingFrameEdges(const QImage &shot, const QRect &geometry, qreal ratio)
{
    const QRect device(QPoint(int(geometry.x() * ratio), int(geometry.y() * ratio)),
                       QPoint(int((geometry.right() + 1) * ratio) - 1, int((geometry.bottom() + 1) * ratio) - 1));
    const int depth = int(std::ceil(2 * ratio)) + 1;
    const auto dark = [&shot](int x, int y) {
        return shot.rect().contains(x, y) && shot.pixelColor(x, y).lightness() < 215;
    };
    QStringList missing;
    for (int step = 1; step < 10; ++step) {
        const int x = device.left() + device.width() * step / 10;
        const int y = device.top() + device.height() * step / 10;
        bool top = false, bottom = false, left = false, right = false;
        for (int d = -1; d < depth; ++d) {
            top = top || dark(x, device.top() + d);
            bottom = bottom || dark(x, device.bottom() - d);
            left = left || dark(device.left() + d, y);
            right = right || dark(device.right() - d, y);
        }
        for (const auto &[found, edge] : {std::pair{top, "top"}, std::pair{bottom, "bottom"},
                                          std::pair{left, "left"}, std::pair{right, "right"}}) {
            if (!found)
                missing.append(QString::fromLatin1(edge) + QString::number(step));
        }
    }
    return missing;
}

TEST_P(Form1Fonts, EveryControlKeepsItsFrame)
{
    m_window->setFocus(); // no focus ring: the plain frames
    QTest::qWait(20);
    const QImage shot = m_window->grab().toImage();
    const qreal ratio = m_window->devicePixelRatioF();
    for (const char *name : {"Drive1", "cmd_check", "Dir1", "List1", "File1", "Text1", "lblStatus"}) {
        EXPECT_EQ(missingFrameEdges(shot, control(*m_window, name)->geometry(), ratio), QStringList())
            << name << " at device pixel ratio " << ratio;
    }
    // The separator line shows along its length.
    const QRect line = control(*m_window, "Line1")->geometry();
    for (int step = 1; step < 10; ++step) {
        const int x = int((line.left() + line.width() * step / 10.0) * ratio);
        bool dark = false;
        for (int y = int(line.top() * ratio) - 1; y <= int((line.bottom() + 1) * ratio); ++y)
            dark = dark || shot.pixelColor(x, y).lightness() < 128;
        EXPECT_TRUE(dark) << "separator line at x " << x << " at device pixel ratio " << ratio;
    }
}

TEST_P(Form1Fonts, RunsAtTheScaleOfItsSettings)
{
    EXPECT_NEAR(m_window->devicePixelRatioF(), expectedPixelRatio(), 0.01);
}

// The picture has a pixel for every device pixel of its box at every scale (drawn at 2x at 300 %,
// not its 1x image blown up), and is no larger than that needs.
TEST_P(Form1Fonts, PictureIsSharpAtTheScaleOfTheScreen)
{
    auto *picture = child<QLabel>("Image1");
    const double devicePixels = picture->width() * picture->devicePixelRatioF();
    EXPECT_GE(picture->pixmap().width(), devicePixels - 1e-6);
    EXPECT_LT(picture->pixmap().width() - 400, devicePixels);
}

// The text of a control taken away and put back, as the screen shows the control without it.
void setControlText(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        button->setText(text);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setItemText(combo->currentIndex(), text);
}

QString controlText(QWidget *widget)
{
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentText();
    return widget->property("text").toString();
}

// The device pixels of a control's place on a screenshot.
QRect devicePlace(const QRect &geometry, qreal ratio)
{
    return {QPoint(int(std::ceil(geometry.left() * ratio)), int(std::ceil(geometry.top() * ratio))),
            QPoint(int((geometry.right() + 1) * ratio) - 1, int((geometry.bottom() + 1) * ratio) - 1)};
}

bool clearlyDifferent(QColor a, QColor b, int by)
{
    return std::abs(a.red() - b.red()) > by || std::abs(a.green() - b.green()) > by || std::abs(a.blue() - b.blue()) > by;
}

// Where the text of each framed control leaves ink closer to the frame than one pixel, on the
// screen: the ink is what changes on the screenshot when the text is taken away; the frame, on
// the screenshot without the text, is what differs from the colour inside, from each edge in.
TEST_P(Form1Fonts, TextsKeepAPixelClearOfTheirFrames)
{
    m_window->setFocus(); // no focus frames: the plain look
    m_window->setStatus(QStringLiteral("Achtung : Zeichnung enthält Modell NICHT gleichen Namens"));
    QTest::qWait(20);
    const QImage shot = m_window->grab().toImage();
    const qreal ratio = m_window->devicePixelRatioF();
    const int clear = std::max(1, int(ratio)); // a pixel of the window, in device pixels
    for (const char *name : {"lblStatus", "Text1", "cmd_check", "Drive1"}) {
        SCOPED_TRACE(name);
        QWidget *widget = control(*m_window, name);
        const QString text = controlText(widget);
        ASSERT_FALSE(text.isEmpty());
        setControlText(widget, QString());
        QTest::qWait(20);
        const QImage bare = m_window->grab().toImage();
        setControlText(widget, text);

        const QRect place = devicePlace(widget->geometry(), ratio);
        const QColor inside = bare.pixelColor(place.center());
        // How deep the frame is at the middle of each edge: the pixels from the edge inward
        // that are not the colour inside.
        const auto depth = [&](QPoint from, QPoint step) {
            int d = 0;
            for (QPoint p = from; place.contains(p) && clearlyDifferent(bare.pixelColor(p), inside, 24); p += step)
                ++d;
            return d;
        };
        const int top = depth({place.center().x(), place.top()}, {0, 1});
        const int bottom = depth({place.center().x(), place.bottom()}, {0, -1});
        const int left = depth({place.left(), place.center().y()}, {1, 0});
        const int right = depth({place.right(), place.center().y()}, {-1, 0});
        const QRect allowed = place.adjusted(left + clear, top + clear, -(right + clear), -(bottom + clear));
        QRect ink;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (clearlyDifferent(shot.pixelColor(x, y), bare.pixelColor(x, y), 48))
                    ink |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(ink.isEmpty()) << "no text on the screen";
        const auto text4 = [](const QRect &r) {
            return QString::asprintf("%d,%d %dx%d", r.x(), r.y(), r.width(), r.height()).toStdString();
        };
        EXPECT_TRUE(allowed.contains(ink)) << "ink " << text4(ink) << " outside " << text4(allowed) << " of "
                                           << text4(place) << " (frame " << top << "/" << right << "/" << bottom
                                           << "/" << left << ") at device pixel ratio " << ratio;
    }

    // To look at: the window at this font and scale.
    const QString folder = QStringLiteral(BLATTWART_ARTIFACT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/form1-font-") + QLatin1String(GetParam().desktop)
        + QLatin1Char('-') + scaleName() + QStringLiteral(".png");
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, Form1Fonts, ::testing::ValuesIn(Fonts),
                         [](const ::testing::TestParamInfo<FontRow> &row) {
                             std::string name = row.param.desktop;
                             for (char &c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace blattwart::test
