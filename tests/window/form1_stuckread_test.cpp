// SPDX-License-Identifier: MIT
// A click, a sweep or a folder opened whose read the file system does not answer (a FUSE view that stops
// answering, as a server that has gone away leaves a share): the window keeps answering the
// window system, can be closed, by its close button or by SIGTERM, with its settings saved and
// without waiting for the read; a read that returns ends the handler as before.
#include <tests/support/stallingshare.h>
#include <tests/support/testdrawings.h>
#include <tests/support/windowtest.h>

#include <ui/terminationclose.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

enum class Handler { Click, Sweep, FolderOpen };
enum class Close { CloseButton, Sigterm };

struct StuckCase {
    Handler handler;
    Close close;
    const char *name;
};

void PrintTo(const StuckCase &row, std::ostream *out) { *out << row.name; }

// The window on a share whose drawing "haengt.drw" is never answered until released. Once the
// window's check is held in that read, a timer of the window's thread (which fires only while
// the window answers its window system) does what the test asks; a helper thread lets the read
// go when the test says so or after 10 s at the latest, so that a window that does not answer
// fails the test instead of hanging it.
class StuckRead : public WindowOnFolder {
protected:
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        m_share = std::make_unique<StallingShare>(QStringLiteral("haengt"));
        if (m_share->path().isEmpty())
            GTEST_SKIP() << m_share->whyNot().toStdString();
        writeDrawing(m_share->sourcePath() + QStringLiteral("/achse.drw"), "NABE");
        writeDrawing(m_share->sourcePath() + QStringLiteral("/haengt.drw"), "HAENGT");
        // Its listing is never answered either.
        ASSERT_TRUE(QDir(m_share->sourcePath()).mkdir(QStringLiteral("haengt-ordner")));
        openWindowOn(m_share->path());
        if (HasFatalFailure())
            return;
        ASSERT_EQ(fileRows(), (QStringList{u"achse.drw"_qs, u"haengt.drw"_qs}));
    }

    void TearDown() override
    {
        letGo();
        if (m_helper.joinable())
            m_helper.join();
        m_poll.reset();
        WindowOnFolder::TearDown();
        m_share.reset();
    }

    // Once the read is held: whileHeld, on the window's thread; the read is let go when the
    // test calls letGo() or after 10 s.
    void whenHeld(std::function<void()> whileHeld)
    {
        m_poll = std::make_unique<QTimer>();
        m_poll->setInterval(10);
        QObject::connect(m_poll.get(), &QTimer::timeout, [this, whileHeld = std::move(whileHeld)] {
            if (!m_share->isStalled())
                return;
            m_poll->stop();
            whileHeld();
        });
        m_poll->start();
        m_helper = std::thread([this] {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; });
            lock.unlock();
            m_released.store(true);
            m_share->release();
        });
    }

    void letGo()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
    }

    void runHandler(Handler handler)
    {
        switch (handler) {
        case Handler::Click: clickFile(1); break;
        case Handler::Sweep: pressSweep(); break;
        case Handler::FolderOpen: doubleClickDir(dirRows().indexOf(stuckFolder())); break;
        }
    }

    QString stuckFolder() const { return m_share->path() + QStringLiteral("/haengt-ordner"); }

    std::unique_ptr<StallingShare> m_share;
    std::unique_ptr<QTimer> m_poll;
    std::thread m_helper;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::atomic<bool> m_released = false;
};

class StuckReadClose : public StuckRead, public testing::WithParamInterface<StuckCase> {};

TEST_P(StuckReadClose, TakesTheWindowOffTheScreenWithItsSettingsSaved)
{
    const StuckCase &row = GetParam();
    if (row.close == Close::Sigterm)
        closeOnTermination(m_window.get());
    EndingWhileWaiting ending;
    // In the program the process ends there; the test lets the read return instead.
    recordEndingWhileWaiting(*m_window, ending, [this] { return m_released.load(); }, [this] { letGo(); });
    QWindow *window = m_window->windowHandle();
    ASSERT_NE(window, nullptr);
    whenHeld([&] {
        if (row.close == Close::Sigterm)
            ::kill(::getpid(), SIGTERM);
        else // as the window system hands on a click on the close button
            QCoreApplication::postEvent(window, new QCloseEvent);
    });
    runHandler(row.handler);

    EXPECT_TRUE(ending.ended) << "the window was not closed while the read waited";
    EXPECT_FALSE(ending.readLetGo) << "the close waited for the read";
    EXPECT_FALSE(ending.visible);
    EXPECT_EQ(ending.savedFolder, m_share->path());
}

INSTANTIATE_TEST_SUITE_P(Handlers, StuckReadClose,
                         testing::Values(StuckCase{Handler::Click, Close::CloseButton, "ClickClosed"},
                                         StuckCase{Handler::Click, Close::Sigterm, "ClickSigterm"},
                                         StuckCase{Handler::Sweep, Close::CloseButton, "SweepClosed"},
                                         StuckCase{Handler::Sweep, Close::Sigterm, "SweepSigterm"},
                                         StuckCase{Handler::FolderOpen, Close::CloseButton, "FolderOpenClosed"},
                                         StuckCase{Handler::FolderOpen, Close::Sigterm, "FolderOpenSigterm"}),
                         [](const testing::TestParamInfo<StuckCase> &row) { return std::string(row.param.name); });

bool busy()
{
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

class StuckReadReturns : public StuckRead, public testing::WithParamInterface<Handler> {};

// Held for more than half a second, then answered: the cursor was busy, the user's clicks
// meanwhile were not taken, and the window ends as the same handler leaves it without the wait.
TEST_P(StuckReadReturns, EndsTheHandlerAsBeforeAfterABusyCursor)
{
    const Handler handler = GetParam();
    QList<Event> events;
    m_window->setEventObserver([&](Event event, int) { events.append(event); });
    bool busyWhileHeld = false;
    bool windowAnswered = false;
    whenHeld([&] {
        // More than the half second after which the cursor is busy.
        QTimer::singleShot(700, m_window.get(), [&] {
            windowAnswered = true;
            busyWhileHeld = busy();
            QTest::mouseClick(m_sweep, Qt::LeftButton); // not taken while the handler runs
            letGo();
        });
    });
    runHandler(handler);

    EXPECT_TRUE(windowAnswered);
    EXPECT_TRUE(busyWhileHeld);
    EXPECT_FALSE(busy());
    EXPECT_EQ(events, QList<Event>{handler == Handler::Click ? Event::FileClick : Event::SweepClick});
    const QString heldStatus = status();
    const QStringList heldMismatches = mismatchRows();
    const QString heldModelName = modelName();
    runHandler(handler); // answered at once now
    EXPECT_EQ(status(), heldStatus);
    EXPECT_EQ(mismatchRows(), heldMismatches);
    EXPECT_EQ(modelName(), heldModelName);
    if (handler == Handler::Click)
        EXPECT_EQ(heldStatus, MatchText);
    else
        EXPECT_EQ(heldMismatches, QStringList{u"ACHSE"_qs});
}

INSTANTIATE_TEST_SUITE_P(Handlers, StuckReadReturns, testing::Values(Handler::Click, Handler::Sweep),
                         [](const testing::TestParamInfo<Handler> &row) {
                             return std::string(row.param == Handler::Click ? "Click" : "Sweep");
                         });

// A folder whose listing is held for more than half a second, then answered: the window
// answered meanwhile with a busy cursor and took no click, and then shows the folder as an
// unstalled open does (its chain, no drawings).
TEST_F(StuckRead, AFolderOpenedEndsAsBeforeAfterABusyCursor)
{
    QList<Event> events;
    m_window->setEventObserver([&](Event event, int depth) {
        if (depth == 0)
            events.append(event);
    });
    bool busyWhileHeld = false;
    bool windowAnswered = false;
    QString folderWhileHeld;
    whenHeld([&] {
        QTimer::singleShot(700, m_window.get(), [&] {
            windowAnswered = true;
            busyWhileHeld = busy();
            folderWhileHeld = m_window->dirPath();
            QTest::mouseClick(m_sweep, Qt::LeftButton); // not taken while the folder opens
            letGo();
        });
    });
    runHandler(Handler::FolderOpen);

    EXPECT_TRUE(windowAnswered);
    EXPECT_TRUE(busyWhileHeld);
    EXPECT_FALSE(busy());
    EXPECT_EQ(folderWhileHeld, m_share->path()); // shown only once listed
    EXPECT_EQ(events, QList<Event>{Event::FolderChange});
    EXPECT_EQ(m_window->dirPath(), stuckFolder());
    EXPECT_EQ(dirRows().last(), stuckFolder());
    EXPECT_EQ(fileRows(), QStringList());
}

// Started on a folder whose listing is never answered (blattwart FOLDER): the window comes up
// all the same, elsewhere, and says that the folder cannot be read.
TEST_F(StuckRead, StartedOnAFolderThatDoesNotAnswerTheWindowComesUp)
{
    closeWindow();
    m_startPlace = stuckFolder();
    startWindow();
    ASSERT_NE(m_window, nullptr);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_NE(m_window->dirPath(), stuckFolder());
    EXPECT_EQ(status(), QString::fromUtf16(FolderUnreadableText));
    m_share->release();
}

} // namespace
} // namespace blattwart::test
