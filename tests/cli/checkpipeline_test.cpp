// SPDX-License-Identifier: MIT
#include "clitest.h"

#include <cli/checkpipeline.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::cli;
using blattwart::test::writeDrawing;

namespace {

// Runs the check pipeline over real folders and keeps what it delivers as comparable values, so
// that runs with different numbers of jobs and ring slots can be compared whole. The fixture lays
// out two folders of drawings with a missing path named between them, and deliveredBy sends them
// through checkInOrder. One test holds the order of delivery fixed; the other compares each
// drawing's result with a direct call of CheckDrawing.
struct Delivered {
    WorkItem::Kind kind;
    QString path;
    CheckVerdict verdict;
    QString baseName;
    QString candidate;

    bool operator==(const Delivered &) const = default;
};

std::vector<Delivered> deliveredBy(int jobs, qsizetype window, const QStringList &paths)
{
    DrawingSource source(paths, true);
    std::vector<Delivered> delivered;
    // Writes the path of whatever item it is given, so the empty record that deliver expects of an
    // error item also shows that prepare did not fill one for it.
    const auto prepare = [](const WorkItem &item, const CheckResult &, QByteArray &record) {
        record = item.path.toUtf8();
    };
    const auto deliver = [&](const WorkItem &item, const CheckResult &result, const QByteArray &record) {
        // Each record was made from its own item, on whichever thread checked it.
        EXPECT_EQ(record, item.kind == WorkItem::Kind::Drawing ? item.path.toUtf8() : QByteArray());
        delivered.push_back({item.kind, item.path, result.Verdict, result.BaseName, result.Candidate});
        return true;
    };
    OrderedResults::Options run;
    run.jobs = jobs;
    run.ringSlots = window;
    checkInOrder(source, run, prepare, deliver, [] { return false; });
    return delivered;
}

class Pipeline : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *folder : {"a", "b"}) {
            const QString path = dir.filePath(QString::fromUtf8(folder));
            ASSERT_TRUE(QDir().mkpath(path));
            for (int i = 0; i < 150; ++i) {
                const QString name = QStringLiteral("part%1.drw").arg(i);
                // Multiples of 7 get a name that is not the file's: part14.drw holds OTHER,
                // part15.drw holds part15.
                writeDrawing(path + u'/' + name, i % 7 == 0 ? QByteArray("OTHER") : name.left(name.size() - 4).toUtf8());
            }
        }
        paths = {dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("missing")),
                 dir.filePath(QStringLiteral("b"))};
    }

    QTemporaryDir dir;
    QStringList paths;
};

TEST_F(Pipeline, DeliversInSourceOrderForAnyJobsAndWindow)
{
    const std::vector<Delivered> one = deliveredBy(1, 0, paths);
    // 150 drawings of a, one error for the missing path, 150 drawings of b: the error sits at
    // index 150. ASSERT, because the next line reads that index.
    ASSERT_EQ(one.size(), 301u);
    EXPECT_EQ(one[150].kind, WorkItem::Kind::Error);
    for (const auto &[jobs, window] : {std::pair{8, 5}, std::pair{8, 1}, std::pair{3, 64}, std::pair{8, 0},
                                       std::pair{64, 7}})
        EXPECT_EQ(deliveredBy(jobs, window, paths), one) << jobs << " jobs, window " << window;
}

TEST_F(Pipeline, EachResultIsTheSweepsCheckOfItsPath)
{
    for (const Delivered &d : deliveredBy(8, 5, paths)) {
        if (d.kind != WorkItem::Kind::Drawing)
            continue;
        const CheckResult direct = CheckDrawing(d.path, d.path);
        EXPECT_EQ(d.verdict, direct.Verdict) << d.path.toStdString();
        EXPECT_EQ(d.baseName, direct.BaseName);
        EXPECT_EQ(d.candidate, direct.Candidate);
    }
}

} // namespace
