// SPDX-License-Identifier: MIT
// Long names in the lists: cut off in the middle with "…" within the list's width, so that their
// start and their end (a drawing's version) both show, never behind a horizontal scroll bar, and
// shown in full as the row's tooltip; a mismatch-list entry's tooltip also gives its drawing's
// file name and the model name read from it. A control character in a name shows as one
// visible sign, on the row's one line.

#include <tests/support/windowtest.h>

#include <QDir>
#include <QHelpEvent>
#include <QListView>
#include <QMap>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

const QString LongName = QStringLiteral("Lagerbockgehaeuse-mit-Flansch-und-Deckel-Baugruppe-links.drw.12");
// Versions of one long drawing, which differ only in their last characters.
const QString LongVersion1 = QStringLiteral("Lagerbockgehaeuse-mit-Flansch-und-Deckel-Baugruppe-links.drw.1");
const QString LongVersion10 = QStringLiteral("Lagerbockgehaeuse-mit-Flansch-und-Deckel-Baugruppe-links.drw.10");

// A paint device that keeps the texts painted on it, line by line from the top, as a widget
// paints them: what the user reads, whatever the model holds.
class PaintedTexts final : public QPaintDevice {
public:
    explicit PaintedTexts(QSize size)
        : m_engine(this)
        , m_size(size)
    {
    }
    ~PaintedTexts() override = default;
    PaintedTexts(const PaintedTexts &) = delete;
    PaintedTexts &operator=(const PaintedTexts &) = delete;

    QPaintEngine *paintEngine() const override { return const_cast<Engine *>(&m_engine); }
    // The texts painted on each baseline (its y), joined: a line may come in several pieces.
    const QMap<int, QString> &lines() const { return m_lines; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(PaintedTexts *device)
            : QPaintEngine(AllFeatures)
            , m_device(device)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // Fills, frames, icons: nothing of them is text.
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &point, const QTextItem &item) override
        {
            const QPointF onDevice = painter()->transform().map(point);
            m_device->m_lines[qRound(onDevice.y())] += item.text();
        }
        Type type() const override { return User; }

    private:
        PaintedTexts *m_device;
    };

    Engine m_engine;
    QSize m_size;
    QMap<int, QString> m_lines;
};

// The text that each row of the list shows, once the list has laid out its rows; empty for the
// rows scrolled out of sight.
QStringList paintedRows(QListView *list)
{
    QCoreApplication::processEvents();
    PaintedTexts texts(list->viewport()->size());
    list->viewport()->render(&texts);
    QStringList rows(list->model()->rowCount());
    for (auto line = texts.lines().begin(); line != texts.lines().end(); ++line) {
        const QModelIndex index = list->indexAt(QPoint(list->viewport()->width() / 2, line.key()));
        EXPECT_TRUE(index.isValid()) << "a text beside the rows: " << line.value().toStdString();
        if (index.isValid())
            rows[index.row()] += line.value();
    }
    return rows;
}

// The tooltip that a pause of the mouse over the row shows.
QString toolTipOf(QListView *list, int row)
{
    const QPoint point = list->visualRect(list->model()->index(row, 0)).center();
    QHelpEvent event(QEvent::ToolTip, point, list->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(list->viewport(), &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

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
    // To look at: the long names cut in the file list and the mismatch list.
    saveArtifact(m_window->grab(), QStringLiteral(BLATTWART_ARTIFACT_DIR), QStringLiteral("form1-long-names"));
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

// Long names that differ only in their last characters: the versions of one drawing, and a left
// and a right part. Cut at their end, each pair would read the same.
class Form1NamesDifferingAtTheirEnd : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        openWindow({{LongVersion1, EntryKind::Drawing, "FLANSCH"},
                    {LongVersion10, EntryKind::Drawing, "FLANSCH"},
                    {QStringLiteral("Lagerbockgehaeuse-mit-Flansch-und-Deckel-Baugruppe-rechts.drw"),
                     EntryKind::Drawing, "FLANSCH"}});
    }

    // A painted row: cut (so the test shows something), with the name's start and its end.
    static void expectStartAndEnd(const QString &painted, const QString &start, const QString &end)
    {
        SCOPED_TRACE(painted.toStdString());
        EXPECT_TRUE(painted.contains(QChar(0x2026)));
        EXPECT_TRUE(painted.startsWith(start));
        EXPECT_TRUE(painted.endsWith(end));
    }
};

TEST_F(Form1NamesDifferingAtTheirEnd, FileListShowsTheVersionOfEachLongName)
{
    ASSERT_EQ(fileRows().mid(0, 2), (QStringList{LongVersion1, LongVersion10}));
    const QStringList painted = paintedRows(m_files);
    ASSERT_EQ(painted.size(), 3);
    EXPECT_NE(painted[0], painted[1]);
    expectStartAndEnd(painted[0], QStringLiteral("Lagerbock"), QStringLiteral(".drw.1"));
    expectStartAndEnd(painted[1], QStringLiteral("Lagerbock"), QStringLiteral(".drw.10"));
    expectStartAndEnd(painted[2], QStringLiteral("Lagerbock"), QStringLiteral("rechts.drw"));
    EXPECT_EQ(toolTipOf(m_files, 0), LongVersion1);
    EXPECT_EQ(toolTipOf(m_files, 1), LongVersion10);
}

TEST_F(Form1NamesDifferingAtTheirEnd, MismatchListShowsTheEndOfEachLongName)
{
    pressSweep();
    ASSERT_EQ(mismatchRows().size(), 3);
    const QStringList painted = paintedRows(m_mismatches);
    ASSERT_EQ(painted.size(), 3);
    expectStartAndEnd(painted[0], QStringLiteral("LAGERBOCK"), QStringLiteral("-LINKS"));
    expectStartAndEnd(painted[1], QStringLiteral("LAGERBOCK"), QStringLiteral("-LINKS"));
    expectStartAndEnd(painted[2], QStringLiteral("LAGERBOCK"), QStringLiteral("-RECHTS"));
    EXPECT_TRUE(toolTipOf(m_mismatches, 2).startsWith(mismatchRows()[2] + QLatin1Char('\n')));
}

TEST_F(Form1NamesDifferingAtTheirEnd, DirectoryListShowsTheEndOfEachLongFolderName)
{
    const QString left = QStringLiteral("Zeichnungen-der-Baugruppe-Lagerbockgehaeuse-links");
    const QString right = QStringLiteral("Zeichnungen-der-Baugruppe-Lagerbockgehaeuse-rechts");
    for (const QString &name : {left, right})
        ASSERT_TRUE(QDir().mkpath(m_folder + QDir::separator() + name));
    // Out and back in, so that the directory list shows the new subfolders.
    m_window->setDirPath(m_tree.path());
    m_window->setDirPath(m_folder);
    const int leftRow = dirRowOf(m_folder + QDir::separator() + left);
    ASSERT_GE(leftRow, 0);
    ASSERT_EQ(dirRowOf(m_folder + QDir::separator() + right), leftRow + 1);
    // Below a long chain of folders (a deep temporary folder) the subfolders lie out of sight.
    m_dirs->scrollTo(m_dirs->model()->index(leftRow + 1, 0));
    // The rows are indented by the depth of the temporary folder: a few characters of the start.
    const QStringList painted = paintedRows(m_dirs);
    expectStartAndEnd(painted[leftRow], QStringLiteral("Zeich"), QStringLiteral("-links"));
    expectStartAndEnd(painted[leftRow + 1], QStringLiteral("Zeich"), QStringLiteral("-rechts"));
    EXPECT_EQ(toolTipOf(m_dirs, leftRow), m_folder + QDir::separator() + left);

    // To look at: the three lists with the ends of their long names.
    pressSweep();
    saveArtifact(m_window->grab(), QStringLiteral(BLATTWART_ARTIFACT_DIR),
                 QStringLiteral("form1-names-differing-at-their-end"));
}

#ifndef Q_OS_WIN // Windows keeps no control character in a file name
// A line feed and a tab in names, each shown as its sign on the row's one line: as two lines,
// one name would read as two drawings in the mismatch list.
class Form1ControlCharacters : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        openWindow({{QStringLiteral("Achse.drw"), EntryKind::Drawing, "ACHSE"},
                    {QStringLiteral("zwei\nzeilen.drw"), EntryKind::Drawing, "EINE"},
                    {QStringLiteral("Welle.drw"), EntryKind::Drawing, "NABE"}});
        ASSERT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/Alt\tNeu")));
        m_window->setDirPath(m_tree.path());
        m_window->setDirPath(m_folder);
    }
};

TEST_F(Form1ControlCharacters, EveryListShowsAControlCharacterAsOneSignOnOneLine)
{
    pressSweep();
    // One entry for the drawing, which keeps its name as it is.
    ASSERT_EQ(mismatchRows().size(), 2);
    ASSERT_EQ(m_window->mismatchEntry(1), QStringLiteral("ZWEI\nZEILEN"));
    const struct {
        QListView *list;
        int row;
        QString shown;
    } rows[] = {
        {m_files, 2, QStringLiteral("zwei\u240Azeilen.drw")},
        {m_mismatches, 1, QStringLiteral("ZWEI\u240AZEILEN")},
        {m_dirs, dirRowOf(m_folder + QStringLiteral("/Alt\tNeu")), QStringLiteral("Alt\u2409Neu")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.list->objectName().toStdString());
        ASSERT_GE(row.row, 0);
        row.list->scrollTo(row.list->model()->index(row.row, 0));
        EXPECT_EQ(paintedRows(row.list).value(row.row), row.shown);
        // As high as a row without one: a single line.
        const int other = row.row == 0 ? 1 : 0;
        EXPECT_EQ(row.list->visualRect(row.list->model()->index(row.row, 0)).height(),
                  row.list->visualRect(row.list->model()->index(other, 0)).height());
    }
    EXPECT_TRUE(toolTipOf(m_mismatches, 1).startsWith(QStringLiteral("ZWEI\u240AZEILEN\nZeichnung: ")));
}
#endif

} // namespace
} // namespace blattwart::test
