// SPDX-License-Identifier: MIT
// A check that finds the process out of file handles waits for one instead of giving a verdict.
#include <engine/drawingcheck.h>
#include <engine/handleshortage.h>

#include <tests/support/filelimits.h>
#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>


using namespace blattwart;

namespace {

class FileShortage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_drawing = m_dir.filePath(QStringLiteral("Welle.drw"));
        test::writeDrawing(m_drawing, "WELLE");
    }

    QTemporaryDir m_dir;
    QString m_drawing;
};

TEST_F(FileShortage, LastingShortageGivesNoVerdictOfTheDrawing)
{
    CheckResult result;
    {
        if (test::UnderSanitizers)
            GTEST_SKIP() << "the sanitizers' runtime opens files of its own";
        test::NoFreeFileHandles shortage;
        if (!shortage.isSet())
            GTEST_SKIP() << "the limit of open files cannot be lowered here";
        result = CheckDrawing(m_drawing, m_drawing);
    }
    EXPECT_TRUE(result.OutOfResources);
    EXPECT_EQ(result.Verdict, CheckVerdict::Unreadable);
    EXPECT_EQ(result.BaseName, QStringLiteral("WELLE"));
    EXPECT_FALSE(result.Reason.isEmpty());

    // With a handle free again the same drawing is checked as ever.
    const CheckResult again = CheckDrawing(m_drawing, m_drawing);
    EXPECT_FALSE(again.OutOfResources);
    EXPECT_EQ(again.Verdict, CheckVerdict::Match);
}

TEST_F(FileShortage, CheckWaitsForAHandleToBeFreed)
{
    if (test::UnderSanitizers)
        GTEST_SKIP() << "the sanitizers' runtime opens files of its own";
    test::NoFreeFileHandles shortage;
    if (!shortage.isSet())
        GTEST_SKIP() << "the limit of open files cannot be lowered here";
    // Another check closes its drawing while this one waits.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shortage.freeOne();
    });
    const CheckResult result = CheckDrawing(m_drawing, m_drawing);
    other.join();
    EXPECT_FALSE(result.OutOfResources);
    EXPECT_EQ(result.Verdict, CheckVerdict::Match);
    EXPECT_EQ(result.Candidate, QStringLiteral("WELLE"));
}

// A few handles, each taken by an open for a while: what many checks in flight on a slow file
// server under a tight limit of open files see.
class FewHandles final {
public:
    explicit FewHandles(int count) : m_free(count) {}
    // One try of an open: true with a handle taken, or false with EMFILE.
    bool take()
    {
        int free = m_free.load();
        while (free > 0) {
            if (m_free.compare_exchange_weak(free, free - 1))
                return true;
        }
        errno = EMFILE;
        return false;
    }
    void give()
    {
        m_free.fetch_add(1);
        detail::handleClosed();
    }

private:
    std::atomic<int> m_free;
};

// However many opens wait, each gets a handle while the others keep freeing theirs, however
// long the run: a shortage that does not last gives no verdict.
TEST(OpenThroughShortage, HandlesFreedByOthersGoToEveryWaitingOpen)
{
    FewHandles handles(2);
    constexpr int Threads = 32;
    constexpr int OpensEach = 40;
    std::atomic<int> opened = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.emplace_back([&] {
            for (int open = 0; open < OpensEach; ++open) {
                if (!detail::openThroughShortage([&] { return handles.take(); })) {
                    ++failed;
                    continue;
                }
                ++opened;
                std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a read round trip
                handles.give();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(opened.load(), Threads * OpensEach);

    // Over: an open goes straight through again.
    int tries = 0;
    EXPECT_TRUE(detail::openThroughShortage([&] { ++tries; return handles.take(); }));
    EXPECT_EQ(tries, 1);
    handles.give();
}

// No handle ever comes free: every waiting open gives up with the shortage's error.
TEST(OpenThroughShortage, LastingShortageFailsEveryWaitingOpenWithItsError)
{
    FewHandles handles(0);
    constexpr int Threads = 8;
    std::vector<int> errors(Threads, 0);
    std::vector<int> tries(Threads, 0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < Threads; ++thread) {
        threads.emplace_back([&, thread] {
            const bool opened = detail::openThroughShortage([&] {
                ++tries[size_t(thread)];
                return handles.take();
            });
            if (!opened)
                errors[size_t(thread)] = errno;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(errors, std::vector<int>(Threads, EMFILE));
    for (const int count : tries)
        EXPECT_GT(count, 1); // each waited and tried again before it gave up
}

// Another error is the open's answer at once.
TEST(OpenThroughShortage, OtherErrorIsNotWaitedFor)
{
    int tries = 0;
    const bool opened = detail::openThroughShortage([&] {
        ++tries;
        errno = ENOENT;
        return false;
    });
    EXPECT_FALSE(opened);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(tries, 1);
}

} // namespace
