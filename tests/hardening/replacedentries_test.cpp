// SPDX-License-Identifier: MIT
// A drawing that the file list shows is replaced, between the listing and the check, by
// something that is no drawing. The single check and the sweep go on and never block.
#include "hardening.h"

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_WIN
#include <QDir>

#include <memory>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

using namespace std::chrono_literals;

struct Replacement {
    const char *Label;
    int (*Make)(const QByteArray &path); // 0 on success, in place of the removed drawing
    bool Unreadable;                     // false: nothing is there any more, Skipped
};

void PrintTo(const Replacement &row, std::ostream *out) { *out << row.Label; }

#ifdef Q_OS_WIN
int folder(const QByteArray &path) { return QDir().mkdir(QFile::decodeName(path)) ? 0 : -1; }
// A drawing that another program holds open without sharing it, until the test ends.
std::unique_ptr<LockedFile> heldDrawing;
int lockedDrawing(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(drawingBytes("ZIEL")) <= 0)
        return -1;
    file.close();
    heldDrawing = std::make_unique<LockedFile>(file.fileName());
    return heldDrawing->isLocked() ? 0 : -1;
}
int nothing(const QByteArray &) { return 0; }

const Replacement Replacements[] = {
    {"Folder", folder, true},
    {"HeldWithoutSharing", lockedDrawing, true},
    {"Deleted", nothing, false},
};
#else
int folder(const QByteArray &path) { return ::mkdir(path.constData(), 0755); }
int fifo(const QByteArray &path) { return ::mkfifo(path.constData(), 0644); }
int danglingLink(const QByteArray &path) { return ::symlink("nirgends.drw", path.constData()); }
int linkLoop(const QByteArray &path) { return ::symlink("ziel.drw", path.constData()); }
int linkToFifo(const QByteArray &path)
{
    const QByteArray target = path + ".fifo";
    return ::mkfifo(target.constData(), 0644) == 0 ? ::symlink(target.constData(), path.constData()) : -1;
}
int linkToFolder(const QByteArray &path)
{
    const QByteArray target = path + ".ordner";
    return ::mkdir(target.constData(), 0755) == 0 ? ::symlink(target.constData(), path.constData()) : -1;
}
int nothing(const QByteArray &) { return 0; }

const Replacement Replacements[] = {
    {"Folder", folder, true},
    {"Fifo", fifo, true},
    {"LinkToFifo", linkToFifo, true},
    {"LinkToFolder", linkToFolder, true},
    // The length query fails on these, as on a deleted drawing, but the link is there: a
    // drawing that cannot be read (an archive not mounted), not one that went.
    {"DanglingLink", danglingLink, true},
    {"LinkLoop", linkLoop, true},
    {"Deleted", nothing, false},
};
#endif

class ReplacedDrawing : public WindowOnFolder, public ::testing::WithParamInterface<Replacement> {
protected:
    // File1: achse.drw (mismatch), ziel.drw (replaced once listed), zapfen.drw (match).
    void SetUp() override
    {
        WindowOnFolder::SetUp();
        openWindow({{QStringLiteral("achse.drw"), EntryKind::Drawing, "NABE"},
                    {QStringLiteral("ziel.drw"), EntryKind::Drawing, "ZIEL"},
                    {QStringLiteral("zapfen.drw"), EntryKind::Drawing, "ZAPFEN"}});
        ASSERT_EQ(fileRows(), (QStringList{u"achse.drw"_qs, u"zapfen.drw"_qs, u"ziel.drw"_qs}));
        const QByteArray target = QFile::encodeName(m_folder + u"/ziel.drw"_qs);
        ASSERT_TRUE(QFile::remove(QFile::decodeName(target)));
        ASSERT_EQ(GetParam().Make(target), 0) << std::strerror(errno);
    }
#ifdef Q_OS_WIN
    void TearDown() override
    {
        heldDrawing.reset();
        WindowOnFolder::TearDown();
    }
#endif
};

TEST_P(ReplacedDrawing, SingleCheckReportsItAndLeavesNothingOfAnotherOnScreen)
{
    clickFile(1); // zapfen.drw: something on screen that must not stay
    ASSERT_EQ(status(), MatchText);

    {
        Watchdog limit(20s, "the single check of a replaced drawing");
        clickFile(2);
    }

    EXPECT_EQ(m_window->selectedFileName(), u"ziel.drw"_qs);
    EXPECT_EQ(status(), GetParam().Unreadable ? UnreadableText : QString());
    EXPECT_EQ(modelName(), QString());

    clickFile(0); // the next check works as ever
    EXPECT_EQ(status(), MismatchText);
    EXPECT_EQ(modelName(), u"NABE"_qs);
}

TEST_P(ReplacedDrawing, SweepCountsItNamesItAndGoesOn)
{
    {
        Watchdog limit(20s, "the sweep over a replaced drawing");
        pressSweep();
    }

    EXPECT_EQ(status(), GetParam().Unreadable ? u"3 files checked, 1 nicht lesbar"_qs
                                              : u"3 files checked, 1 nicht gefunden"_qs);
    EXPECT_EQ(m_window->counter(), u"3"_qs);
    EXPECT_EQ(mismatchRows(), (QStringList{u"ACHSE"_qs, GetParam().Unreadable ? u"Nicht lesbar: ziel.drw"_qs
                                                                             : u"Nicht gefunden: ziel.drw"_qs}));
    EXPECT_EQ(modelName(), u"ZAPFEN"_qs); // the last drawing that was read
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedDrawing, ::testing::ValuesIn(Replacements),
                         [](const auto &row) { return std::string(row.param.Label); });

#ifndef Q_OS_WIN
// A FIFO that a writer holds open, with data waiting, is no drawing either: it is never read.
TEST_F(WindowOnFolder, FifoWithAWriterIsNotRead)
{
    openWindow({{QStringLiteral("rohr.drw"), EntryKind::Drawing, "ROHR"}});
    const QByteArray path = QFile::encodeName(m_folder + u"/rohr.drw"_qs);
    ASSERT_EQ(::unlink(path.constData()), 0);
    ASSERT_EQ(::mkfifo(path.constData(), 0644), 0);
    const int reader = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const QByteArray bytes = drawingBytes("ROHR");
    ASSERT_GT(::write(writer, bytes.constData(), std::size_t(bytes.size())), 0);

    {
        Watchdog limit(20s, "the checks of a FIFO with a writer");
        clickFile(0);
        EXPECT_EQ(status(), UnreadableText);
        pressSweep();
        EXPECT_EQ(status(), u"1 files checked, 1 nicht lesbar"_qs);
    }

    // What the writer put in is still there: the checks took nothing out of the pipe.
    char buffer[16] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), ssize_t(sizeof buffer));
    EXPECT_EQ(QByteArray(buffer, sizeof buffer), bytes.left(sizeof buffer));
    ::close(writer);
    ::close(reader);
}
#endif

} // namespace
} // namespace blattwart::test
