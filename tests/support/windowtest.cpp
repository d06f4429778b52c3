// SPDX-License-Identifier: MIT
#include "windowtest.h"

#include "testfiles.h"
#include "testdrawings.h"

#include <engine/pathprobe.h>
#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

namespace blattwart::test {

#ifdef Q_OS_WIN
// Works a Form1 window as a user does, by mouse clicks on its controls, and reads back what its
// lists and fields hold. WindowFolders supplies a temporary folder tree, and WindowOnFolder clears
// the settings, opens the window on that tree and keeps pointers to the window's controls, which
// are valid only while m_window lives. A fatal failure leaves just the function it happens in, so
// the opening steps ask HasFatalFailure() before they go on. MessageBoxAnswerer accepts message
// boxes from a timer, since the code that opens one waits for the answer. On Windows,
// hasTestDrives() tells whether the drives and the share that the tests name behave as expected.
bool hasTestDrives()
{
    // Qt asks the network about a share's root itself, which Wine does not answer: the
    // window's own probe asks the file system.
    const auto root = [](const char16_t *drive) -> QString { return QString::fromUtf16(drive).toUpper() + QLatin1Char('\\'); };
    const QFileInfoList drives = QDir::drives();
    const auto listed = [&](const char16_t *letter) {
        return std::any_of(drives.begin(), drives.end(), [&](const QFileInfo &drive) {
            return drive.path().startsWith(QString::fromUtf16(letter).toUpper());
        });
    };
    // The drive without a medium and the unconnected one must be listed and yet not open as
    // folders; the second drive, the share and the mapped drive must open.
    return listed(DriveWithoutMedium) && listed(UnconnectedMappedDrive)
        && DirExists(root(SecondDrive)) && !DirExists(root(DriveWithoutMedium))
        && DirExists(QString::fromUtf16(NetworkShare) + QLatin1Char('\\'))
        && DirExists(root(MappedDrive)) && !DirExists(root(UnconnectedMappedDrive));
}
#endif

WindowFolders::WindowFolders()
    : m_previousCurrent(QDir::currentPath())
{
    // An EXPECT, because gtest's ASSERT returns from its function and cannot stand in a
    // constructor.
    EXPECT_TRUE(m_dir.isValid());
}

WindowFolders::~WindowFolders()
{
    // This runs before m_dir removes the tree; Windows does not remove a folder that is a
    // process's current one.
    QDir::setCurrent(m_previousCurrent);
}

QString WindowFolders::path(const QString &relative) const
{
    // The canonical path in the platform's form: the lists show what the file system reports
    // as the current folder.
    const QString root = QDir::toNativeSeparators(QDir(m_dir.path()).canonicalPath());
    // With the root /tmp/x, "a/b" gives /tmp/x/a/b and an empty relative gives /tmp/x, without a
    // separator at the end.
    return relative.isEmpty() ? root : root + QDir::separator() + QDir::toNativeSeparators(relative);
}

QString WindowFolders::makeFolder(const QString &relative) const
{
    // mkpath also creates missing parents and succeeds for a folder that exists, so the same
    // folder may be asked for again.
    EXPECT_TRUE(QDir().mkpath(path(relative))) << relative.toStdString();
    return path(relative);
}

void WindowFolders::makeDrawings(const QString &relative, const QStringList &names) const
{
    makeFolder(relative);
    // The model name is the file name up to its first dot: "A1.b.drw" holds "A1", so name and
    // content agree. An empty list of names makes just the folder.
    for (const QString &name : names)
        writeDrawing(path(relative) + QLatin1Char('/') + name, name.section(QLatin1Char('.'), 0, 0).toLatin1());
}

void WindowFolders::enter(const QString &relative) const
{
    ASSERT_TRUE(QDir::setCurrent(path(relative))) << relative.toStdString();
}

void WindowFolders::startIn(const QString &relative) const
{
    enter(relative);
#ifdef Q_OS_WIN
    // dir1 is the settings key from which recordEndingWhileWaiting() reads the saved folder. It is
    // stored even if enter() failed, as that ASSERT ends only enter().
    storeSetting(QStringLiteral("dir1"), path(relative));
#endif
}

DriveSource WindowFolders::drives(const QStringList &relativeVolumes) const
{
    QStringList volumes{rootDrive()};
    for (const QString &relative : relativeVolumes)
        volumes.append(path(relative));
    // The list is captured by value, so the source stays usable after this object and gives the
    // same volumes at each call, the root drive first.
    return [volumes] { return volumes; };
}

MessageBoxAnswerer::MessageBoxAnswerer()
{
    auto *timer = new QTimer;
    m_timer.reset(timer);
    // Also inside the box's own event loop, which runs while the program waits for the answer.
    QObject::connect(timer, &QTimer::timeout, [this] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            // A box that was answered may still exist as a hidden window; asking for visibility
            // keeps its text from being recorded again.
            if (box && box->isVisible()) {
                m_texts.append(box->text());
                box->accept();
            }
        }
    });
    // The timer fires only while an event loop runs, and then looks for boxes every 10 ms.
    timer->start(10);
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

QWidget *control(QWidget &window, const char *name)
{
    // Only direct children are searched, so a control nested in another widget is not found. A
    // missing one fails the test, but null is still returned to the caller.
    auto *widget = window.findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void recordEndingWhileWaiting(Form1 &window, EndingWhileWaiting &ending, std::function<bool()> readLetGo,
                              std::function<void()> letGo)
{
    // window and ending are held by reference and must outlive the callback; the two functions are
    // moved into it.
    window.setEndWhileWaiting([&window, &ending, readLetGo = std::move(readLetGo), letGo = std::move(letGo)] {
        ending.ended = true;
        ending.visible = window.isVisible();
        ending.savedFolder = storedSetting(QStringLiteral("dir1"));
        ending.savedDrive = storedSetting(QStringLiteral("drive1"));
        // Asked before letGo(), which would change the answer: the record shows the state while
        // the read still waits.
        ending.readLetGo = readLetGo();
        letGo();
    });
}

void showAndActivate(QWidget &window)
{
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    // On Wayland only the compositor activates a window (weston's headless back-end, without a
    // seat, never does): there the window is active as far as Qt's focus goes.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        EXPECT_TRUE(window.isActiveWindow());
    else
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

QString runSuffix()
{
    QString suffix;
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        suffix += QLatin1Char('-') + QGuiApplication::platformName();
    // An unset variable or one that is no number reads as 0 and adds nothing. On the platform xcb
    // with 192 the suffix is "-xcb-192dpi"; offscreen without a value it is empty.
    if (const int dpi = qEnvironmentVariableIntValue("BLATTWART_WINE_DPI"); dpi > 0)
        suffix += QLatin1Char('-') + QString::number(dpi) + QStringLiteral("dpi");
    return suffix;
}

void saveArtifact(const QPixmap &picture, const QString &folder, const QString &stem)
{
    ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    // The suffix keeps runs on different platforms from overwriting each other's pictures: stem
    // "main" becomes main.png offscreen and main-xcb.png under xcb.
    const QString file = folder + QLatin1Char('/') + stem + runSuffix() + QStringLiteral(".png");
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
}

void WindowOnFolder::SetUp()
{
    // The window reads and writes the settings store: the tree's own, never the user's.
    ASSERT_EQ(qEnvironmentVariable(ConfigHomeVariable), configHome());
    // Each test begins with no stored settings, so what an earlier one saved has no effect on its
    // window.
    removeSettings();
    m_folder = m_tree.makeFolder(QStringLiteral("Zeichnungen"));
}

void WindowOnFolder::TearDown()
{
    // The window goes while the folder tree still exists. The pointers to its controls are invalid
    // from here on.
    m_window.reset();
}

void WindowOnFolder::openWindow(const std::vector<Entry> &entries)
{
    // The entries exist before the window opens, so that its first reading of the folder finds
    // them.
    createEntries(m_folder, entries);
    openWindowOn(m_folder);
}

void WindowOnFolder::openWindowOn(const QString &folder)
{
    startWindow();
    if (HasFatalFailure())
        return;
    m_window->setDirPath(folder);
    // The window must report the very text it was given, so folder has to be in the form that
    // dirPath() returns.
    ASSERT_EQ(m_window->dirPath(), folder);
}

void WindowOnFolder::makeWindow()
{
    // m_startPlace and m_drives are read here, so a test must set them before it opens or restarts
    // the window.
    m_window = std::make_unique<Form1>(m_startPlace, m_drives);
    m_files = m_window->findChild<QListView *>(QStringLiteral("File1"));
    m_mismatches = m_window->findChild<QListView *>(QStringLiteral("List1"));
    m_dirs = m_window->findChild<QListView *>(QStringLiteral("Dir1"));
    m_status = m_window->findChild<QLabel *>(QStringLiteral("lblStatus"));
    m_modelName = m_window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    m_counter = m_window->findChild<QLabel *>(QStringLiteral("StrOut"));
    m_caption = m_window->findChild<QLabel *>(QStringLiteral("Label2"));
    m_sweep = m_window->findChild<QPushButton *>(QStringLiteral("cmd_check"));
    // Checked once for all of them, so that the other methods can use the pointers without asking
    // for null.
    ASSERT_TRUE(m_files && m_mismatches && m_dirs && m_status && m_modelName && m_counter
                && m_caption && m_sweep);
}

void WindowOnFolder::startWindow(const std::function<void(Form1 &)> &beforeShow)
{
    makeWindow();
    if (HasFatalFailure())
        return;
    // Runs on a complete window that is not yet shown, so a test can prepare what must be in place
    // before the first showing.
    if (beforeShow)
        beforeShow(*m_window);
    showAndActivate(*m_window);
}

void WindowOnFolder::closeWindow()
{
    // The object stays alive after closing, so its state can still be read; restartWindow() or
    // TearDown() destroys it.
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
}

void WindowOnFolder::restartWindow(const std::function<void(Form1 &)> &beforeShow)
{
    // The old window goes before the file's time is set back, because a write after that would
    // make the time new again.
    m_window.reset();
    // Qt keeps a settings file it has read while its time and size stay, and would give back
    // what this process wrote; an older time makes the next window read the file itself.
    if (QFileInfo(settingsFile()).isFile()) {
        QFile file(settingsFile());
        // setFileTime needs an open file, and ReadWrite opens it without emptying it.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)),
                                                                        QFileDevice::FileModificationTime));
    }
    startWindow(beforeShow);
}

namespace {

QPoint rowCentre(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // Scrolled to first, since a row outside the visible part has a place that no click on the
    // viewport reaches. The point returned counts from the viewport's corner, which is why the
    // clicks go to the viewport and not to the list.
    list->scrollTo(index);
    const QRect rect = list->visualRect(index);
    EXPECT_TRUE(rect.isValid()) << "no row " << row;
    return rect.center();
}

} // namespace

void WindowOnFolder::clickFile(int row)
{
    QTest::mouseClick(m_files->viewport(), Qt::LeftButton, {}, rowCentre(m_files, row));
}

void WindowOnFolder::clickMismatch(int row)
{
    QTest::mouseClick(m_mismatches->viewport(), Qt::LeftButton, {}, rowCentre(m_mismatches, row));
}

void WindowOnFolder::pressSweep()
{
    QTest::mouseClick(m_sweep, Qt::LeftButton);
}

void WindowOnFolder::pickDrive(const QString &driveValue)
{
    auto *drives = m_window->findChild<DriveList *>(QStringLiteral("Drive1"));
    ASSERT_NE(drives, nullptr);
    // A drive that is not listed gives -1, and the failure then prints the drives that are.
    const int index = int(drives->drives().indexOf(driveValue));
    ASSERT_GE(index, 0) << drives->drives().join(u' ').toStdString();
    drives->showPopup();
    QAbstractItemView *popup = drives->view();
    // The popup is a window of its own; its rows are measured and clicked only once it is on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->window()));
    const QRect item = popup->visualRect(popup->model()->index(index, 0));
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, item.center());
}

void WindowOnFolder::doubleClickDir(int row)
{
    QTest::mouseDClick(m_dirs->viewport(), Qt::LeftButton, {}, rowCentre(m_dirs, row));
}

// Compares whole paths and gives the first match, or -1 when the folder is not listed;
// doubleClickDir() fails the test for such a row.
int WindowOnFolder::dirRowOf(const QString &folder) const
{
    return int(dirRows().indexOf(folder));
}

// Reads the model and not the screen, so rows that are scrolled out of view are included.
QStringList listRows(const QListView *list)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, 0).data().toString());
    return texts;
}

QStringList WindowOnFolder::fileRows() const
{
    return listRows(m_files);
}

QStringList WindowOnFolder::mismatchRows() const
{
    return listRows(m_mismatches);
}

QStringList WindowOnFolder::dirRows() const
{
    QStringList paths;
    // Takes the full path stored with each row, where listRows() would give the text shown. The
    // cast requires that Dir1 is a DirList.
    for (const DirListModel::Row &row : static_cast<DirList *>(m_dirs)->dirModel()->rows())
        paths.append(row.path);
    return paths;
}

namespace {

int selectedRow(const QListView *list)
{
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    // With nothing selected the result is -1, which cannot be mistaken for the first row, 0.
    return selected.isEmpty() ? -1 : selected.first().row();
}

} // namespace

int WindowOnFolder::selectedFileRow() const
{
    return selectedRow(m_files);
}

int WindowOnFolder::selectedMismatchRow() const
{
    return selectedRow(m_mismatches);
}

// Returned by value, so a test can keep the text and compare it after the window has changed it.
QString WindowOnFolder::status() const
{
    return m_status->text();
}

QString WindowOnFolder::modelName() const
{
    return m_modelName->text();
}

} // namespace blattwart::test
