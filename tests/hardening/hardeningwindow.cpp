/*
 * Drives the real window with synthetic mouse events on a temporary folder and reads back what it
 * shows. SetUp() prepares settings and folder; opening the window then fills the view pointers,
 * which the click and read helpers use unchecked, so these must not be called before that or after
 * TearDown(). Clicks are aimed at a row's position in the viewport, while the row readers ask the
 * models and so also cover rows scrolled out of view. A watchdog thread and a tmpfs mount serve
 * tests that may block or need a volume of their own.
 */
#include "hardeningwindow.h"

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace blattwart::test {

Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
    : m_thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
            std::fprintf(stderr, "%s did not finish within %lld s: it hangs\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::abort();
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        // The flag changes under the mutex, so the thread cannot miss it between testing the
        // predicate and going to sleep. The join below ends the thread before the members it uses
        // are destroyed.
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

TmpfsMount::TmpfsMount(const QString &folder)
    : m_folder(QFile::encodeName(folder))
{
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting needs root");
        return;
    }
    if (::mount("blattwart-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m") != 0) {
        m_whyNot = QStringLiteral("this machine does not allow a mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

TmpfsMount::~TmpfsMount()
{
    if (m_mounted && !unmount())
        ::umount2(m_folder.constData(), MNT_DETACH); // busy: at least take it out of the tree
}

bool TmpfsMount::makeReadOnly()
{
    return m_mounted
        && ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   nullptr) == 0;
}

bool TmpfsMount::unmount()
{
    // A failed unmount leaves m_mounted set, so the destructor tries again and then detaches. The
    // result is also true when nothing was mounted.
    if (m_mounted && ::umount(m_folder.constData()) == 0)
        m_mounted = false;
    return !m_mounted;
}

void WindowOnFolder::SetUp()
{
    // The window reads and writes the settings store: the tree's own, never the user's.
    ASSERT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), configHome());
    // The assertion above returns on a mismatch, so nothing is removed under a foreign
    // configuration path.
    removeSettings();
    m_folder = m_tree.makeFolder(QStringLiteral("Zeichnungen"));
}

void WindowOnFolder::TearDown()
{
    m_window.reset();
}

void WindowOnFolder::openWindow(const std::vector<Entry> &entries)
{
    createEntries(m_folder, entries);
    openWindowOn(m_folder);
}

void WindowOnFolder::openWindowOn(const QString &folder)
{
    startWindow();
    // An ASSERT in startWindow() leaves only that function; without this check a failed start
    // would go on here with a window that is not ready.
    if (HasFatalFailure())
        return;
    m_window->setDirPath(folder);
    ASSERT_EQ(m_window->dirPath(), folder);
}

void WindowOnFolder::startWindow()
{
    m_window = std::make_unique<Form1>([] { return QStringList{QDir::rootPath()}; });
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    m_files = m_window->findChild<QListView *>(QStringLiteral("File1"));
    m_mismatches = m_window->findChild<QListView *>(QStringLiteral("List1"));
    m_dirs = m_window->findChild<QListView *>(QStringLiteral("Dir1"));
    m_status = m_window->findChild<QLabel *>(QStringLiteral("lblStatus"));
    m_modelName = m_window->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // findChild() gives null for a wrong name or type; the test stops here rather than crashing at
    // the first click.
    ASSERT_TRUE(m_files && m_mismatches && m_dirs && m_status && m_modelName);
}

namespace {

QPoint rowCentre(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // A row out of view has its rectangle outside the viewport, where a click would miss it, so it
    // is scrolled in first.
    list->scrollTo(index);
    return list->visualRect(index).center();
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
    QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("cmd_check")), Qt::LeftButton);
}

void WindowOnFolder::doubleClickDir(int row)
{
    QTest::mouseDClick(m_dirs->viewport(), Qt::LeftButton, {}, rowCentre(m_dirs, row));
}

int WindowOnFolder::dirRowOf(const QString &folder) const
{
    // Whole strings are compared, so folder must be spelt as the model holds it.
    return int(dirRows().indexOf(folder));
}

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
    // The cast is unchecked and relies on Dir1 being a DirList.
    for (const DirListModel::Row &row : static_cast<DirList *>(m_dirs)->dirModel()->rows())
        paths.append(row.path);
    return paths;
}

int WindowOnFolder::selectedFileRow() const
{
    const QModelIndexList selected = m_files->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString WindowOnFolder::status() const
{
    return m_status->text();
}

QString WindowOnFolder::modelName() const
{
    return m_modelName->text();
}

} // namespace blattwart::test
