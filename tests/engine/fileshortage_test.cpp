// A check that finds the process out of file handles waits for one instead of giving a verdict.
#include <engine/drawingcheck.h>

#include <tests/support/filelimits.h>
#include <tests/support/testfiles.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>


using namespace blattwart;

namespace {

class FileShortage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_drawing = m_dir.filePath(QStringLiteral("Welle.drw"));
        test::writeFile(m_drawing, test::drawingBytes("WELLE"));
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

} // namespace
