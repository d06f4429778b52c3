// SPDX-License-Identifier: MIT
// Reading a small regular file whole, never blocking on what stands in its place.

#include <engine/drawingfile.h>

#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

using detail::readRegularFile;
using detail::RegularFileRead;
using Outcome = RegularFileRead::Outcome;

constexpr qint64 Limit = 16;

struct FileRow {
    const char *label;
    qsizetype length; // of the file written; -1 for none
    Outcome outcome;
};

void PrintTo(const FileRow &row, std::ostream *os)
{
    *os << row.label;
}

class RegularFile : public ::testing::TestWithParam<FileRow> {};

TEST_P(RegularFile, IsReadWholeUpToTheLimit)
{
    const FileRow &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("werte.ini")));
    QByteArray bytes;
    for (qsizetype i = 0; i < row.length; ++i)
        bytes.append(char('a' + i % 26));
    if (row.length >= 0)
        writeFile(path, bytes);
    const RegularFileRead read = readRegularFile(path, Limit);
    EXPECT_EQ(read.outcome, row.outcome);
    EXPECT_EQ(read.bytes, row.outcome == Outcome::Read ? bytes : QByteArray());
    EXPECT_EQ(read.reason.isEmpty(), row.outcome != Outcome::Refused);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RegularFile, ::testing::Values(
    FileRow{"Empty", 0, Outcome::Read},
    FileRow{"Short", 5, Outcome::Read},
    FileRow{"AtTheLimit", Limit, Outcome::Read},
    FileRow{"OneByteOver", Limit + 1, Outcome::TooLarge},
    FileRow{"FarOver", 64 * 1024, Outcome::TooLarge},
    FileRow{"Missing", -1, Outcome::Refused}),
    [](const auto &row) { return std::string(row.param.label); });

#ifndef Q_OS_WIN
struct InPlaceRow {
    const char *label;
    RegularFileRead::Kind kind;
};

void PrintTo(const InPlaceRow &row, std::ostream *os)
{
    *os << row.label;
}

class InPlaceOfTheFile : public ::testing::TestWithParam<InPlaceRow> {};

// What opens but is no regular file is told by its kind and never read: a FIFO without a writer
// would block a read, a folder fails one. The test's own nodes, in its own folder.
TEST_P(InPlaceOfTheFile, IsToldAndNeverRead)
{
    const InPlaceRow &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("werte.ini"));
    const QByteArray native = QFile::encodeName(path);
    switch (row.kind) {
    case RegularFileRead::Kind::Folder:
        ASSERT_EQ(::mkdir(native.constData(), 0755), 0);
        break;
    case RegularFileRead::Kind::Fifo:
        ASSERT_EQ(::mkfifo(native.constData(), 0644), 0);
        break;
    default:
        FAIL() << "no such row";
    }
    const RegularFileRead read = readRegularFile(path, Limit);
    EXPECT_EQ(read.outcome, Outcome::NotAFile);
    EXPECT_EQ(read.kind, row.kind);
    EXPECT_TRUE(read.bytes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Nodes, InPlaceOfTheFile, ::testing::Values(
    InPlaceRow{"Folder", RegularFileRead::Kind::Folder},
    InPlaceRow{"Fifo", RegularFileRead::Kind::Fifo}),
    [](const auto &row) { return std::string(row.param.label); });

// A link is followed to the file it leads to.
TEST(RegularFileLink, IsReadThroughToItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeFile(dir.filePath(QStringLiteral("ziel.ini")), "[a]\n");
    const QString link = dir.filePath(QStringLiteral("werte.ini"));
    ASSERT_EQ(::symlink("ziel.ini", QFile::encodeName(link).constData()), 0);
    const RegularFileRead read = readRegularFile(link, Limit);
    EXPECT_EQ(read.outcome, Outcome::Read);
    EXPECT_EQ(read.bytes, QByteArray("[a]\n"));
}
#endif

} // namespace
} // namespace blattwart::test
