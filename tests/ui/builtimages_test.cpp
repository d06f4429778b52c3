// SPDX-License-Identifier: MIT
#include <ui/builtimages.h>
#include <ui/imagesahead.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

#include <ostream>

namespace blattwart {
namespace {

// One built image at one scale, with the pixel size expected of it.
struct BuiltImageRow {
    const char *name;
    int scale;
    QSize size; // as drawn at build time
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the one of
// BuiltImageRow.
void PrintTo(const BuiltImageRow &row, std::ostream *os)
{
    *os << row.name << " at " << row.scale << "x";
}

class BuiltImage : public ::testing::TestWithParam<BuiltImageRow> {};

TEST_P(BuiltImage, IsReadAtItsDrawnSize)
{
    const BuiltImageRow &row = GetParam();
    const QImage image = builtImage(QString::fromLatin1(row.name), row.scale);
    EXPECT_EQ(image.size(), row.size);
}

TEST_P(BuiltImage, ReadAheadIsTheSameImage)
{
    const BuiltImageRow &row = GetParam();
    const QString name = QString::fromLatin1(row.name);
    // The wanted image stands between two others, so it must be found by name and scale and not by
    // its place. For "folder-open" at 1 and "icon" at 4 the list names the same image twice.
    ImagesAhead ahead({{QStringLiteral("folder-open"), 1}, {name, row.scale}, {QStringLiteral("icon"), 4}});
    const QImage taken = ahead.take(name, row.scale);
    // Checked first, because two null images compare equal and would pass the next line.
    ASSERT_FALSE(taken.isNull());
    EXPECT_EQ(taken, builtImage(name, row.scale));
    // Taken once more it is read there and then, the same again.
    EXPECT_EQ(ahead.take(name, row.scale), taken);
}

// Each size is the one at scale 1 times the scale: "icon" is 33 x 33 and at 4 gives 132 x 132,
// "picture" is 400 x 283 and at 2 gives 800 x 566.
INSTANTIATE_TEST_SUITE_P(Resources, BuiltImage, ::testing::Values(
    BuiltImageRow{"icon", 1, {33, 33}},
    BuiltImageRow{"icon", 4, {132, 132}},
    BuiltImageRow{"picture", 1, {400, 283}},
    BuiltImageRow{"picture", 2, {800, 566}},
    BuiltImageRow{"folder-open", 1, {16, 16}},
    BuiltImageRow{"folder-open", 3, {48, 48}},
    BuiltImageRow{"folder-closed", 2, {32, 32}},
    BuiltImageRow{"folder-closed", 4, {64, 64}}));

TEST(ImagesAhead, ReadsAnImageNotAskedForWhenItIsTaken)
{
    ImagesAhead ahead({{QStringLiteral("icon"), 1}});
    // "picture" is not in the list, and taking it must leave "icon", which is, still to be had.
    EXPECT_EQ(ahead.take(QStringLiteral("picture"), 1).size(), QSize(400, 283));
    EXPECT_EQ(ahead.take(QStringLiteral("icon"), 1).size(), QSize(33, 33));
}

TEST(ImagesAhead, MakesAnIconOfTheFourScales)
{
    std::vector<ImagesAhead::Wanted> wanted;
    // Scales count from 1, and BuiltImageScales itself is included.
    for (int scale = 1; scale <= BuiltImageScales; ++scale)
        wanted.emplace_back(QStringLiteral("folder-closed"), scale);
    ImagesAhead ahead(std::move(wanted));
    const QIcon icon = ahead.takeIcon(QStringLiteral("folder-closed"));
    // Four sizes of a 16 pixel image, 16 times 1 to 4; a missing scale or another order fails.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

// Asked to guess an image's format, Qt loads every image-format plugin installed (those of
// JPEG, GIF and ICO come with Qt itself) to ask each; the built images never need one.
TEST(BuiltImages, ReadWithoutLoadingAnImageFormatPlugin)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        GTEST_SKIP() << "no /proc/self/maps to tell the libraries loaded";
    // The first opening only tells whether the system has this file. It is opened again after the
    // images are read, since its text shows the libraries mapped at the time of reading.
    maps.close();
    for (const char *name : {"icon", "picture", "folder-open", "folder-closed"})
        ASSERT_FALSE(builtImage(QString::fromLatin1(name), 1).isNull()) << name;
    // Reading ahead is covered too, not only the direct call.
    ImagesAhead({{QStringLiteral("picture"), 2}}).take(QStringLiteral("picture"), 2);

    ASSERT_TRUE(maps.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray loaded = maps.readAll();
    // The list covers the whole process, so a plugin loaded by an earlier test in the same run
    // fails this one as well.
    EXPECT_FALSE(loaded.contains("/imageformats/")) << loaded.constData();
}

} // namespace
} // namespace blattwart
