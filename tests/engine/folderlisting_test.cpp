#include <engine/folderlisting.h>

#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace blattwart;

namespace {

struct OrderRow {
    const char16_t *a;
    const char16_t *b;
    bool aFirst;
};

void PrintTo(const OrderRow &row, std::ostream *os)
{
    *os << QString::fromUtf16(row.a).toStdString() << " < " << QString::fromUtf16(row.b).toStdString();
}

class NaturalOrder : public testing::TestWithParam<OrderRow> {};

TEST_P(NaturalOrder, ComparesRunsOfDigitsByValueAndLettersWithoutCase)
{
    const QString a = QString::fromUtf16(GetParam().a);
    const QString b = QString::fromUtf16(GetParam().b);
    EXPECT_EQ(naturalLess(a, b), GetParam().aFirst);
    if (a != b) {
        EXPECT_NE(naturalLess(a, b), naturalLess(b, a)) << "not total";
    }
    QStringList sorted{b, a};
    sortNaturally(sorted);
    EXPECT_EQ(sorted.first(), GetParam().aFirst ? a : b) << "sortNaturally disagrees";
}

INSTANTIATE_TEST_SUITE_P(Pairs, NaturalOrder, testing::Values(
    OrderRow{u"part.drw.2", u"part.drw.10", true},
    OrderRow{u"part.drw.10", u"part.drw.2", false},
    OrderRow{u"Achse", u"bolzen", true},
    OrderRow{u"achse", u"Bolzen", true},
    OrderRow{u"a9", u"a10", true},
    OrderRow{u"a", u"a1", true},
    OrderRow{u"x", u"x", false},
    OrderRow{u"A", u"a", true},            // equal but for case: code units decide
    OrderRow{u"a", u"A", false},
    OrderRow{u"file01", u"file1", true},   // equal value: code units decide
    OrderRow{u"file001", u"file2", true},
    OrderRow{u"9", u"a", true},            // a number ranks as the character "0"
    OrderRow{u"a1", u"a_", true},
    OrderRow{u"a-", u"a1", true},
    OrderRow{u"n99999999999999999999", u"n100000000000000000000", true},
    OrderRow{u"welle.drw", u"welle.drw.1", true},
    OrderRow{u"\u00c4rger", u"\u00e4rger", true},
    OrderRow{u"\u00e4", u"b", false}));   // no locale: ä follows z

// Random names over a small alphabet, so that ties, prefixes and numbers meet often.
QStringList randomNames(int count, unsigned seed)
{
    static const char16_t alphabet[] = u"aAbB0019._-";
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 2);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int n = length(rng); n > 0; --n)
            name.append(QChar(alphabet[pick(rng)]));
        names.append(name);
    }
    return names;
}

TEST(NaturalOrder, IsAStrictTotalOrder)
{
    const QStringList names = randomNames(120, 7);
    for (const QString &a : names) {
        EXPECT_FALSE(naturalLess(a, a)) << a.toStdString();
        for (const QString &b : names) {
            if (a != b) {
                ASSERT_NE(naturalLess(a, b), naturalLess(b, a)) << a.toStdString() << " " << b.toStdString();
            }
            if (!naturalLess(a, b))
                continue;
            for (const QString &c : names) {
                if (naturalLess(b, c)) {
                    ASSERT_TRUE(naturalLess(a, c))
                        << a.toStdString() << " " << b.toStdString() << " " << c.toStdString();
                }
            }
        }
    }
}

TEST(NaturalOrder, SortingWithKeysGivesTheSameOrder)
{
    QStringList byKeys = randomNames(3000, 11);
    QStringList byCompare = byKeys;
    sortNaturally(byKeys);
    std::sort(byCompare.begin(), byCompare.end(), naturalLess);
    EXPECT_EQ(byKeys, byCompare);
}

struct PatternRow {
    const char16_t *name;
    bool matches;
};

class DrawingPattern : public testing::TestWithParam<PatternRow> {};

TEST_P(DrawingPattern, NeedsDotDrwAnywhereInAnyCase)
{
    EXPECT_EQ(matchesDrawingPattern(QString::fromUtf16(GetParam().name)), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Names, DrawingPattern, testing::Values(
    PatternRow{u"part.drw", true},
    PatternRow{u"part.DRW", true},
    PatternRow{u"part.Drw.12", true},
    PatternRow{u"part.drwx", true},
    PatternRow{u".drw", true},
    PatternRow{u"a.drw.bak", true},
    PatternRow{u"part.dr", false},
    PatternRow{u"partdrw", false},
    PatternRow{u"part.d rw", false},
    PatternRow{u"part.prt", false},
    PatternRow{u"", false}));

// A folder with every kind of entry the listings must tell apart.
class FolderListing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"part.drw.10", "part.drw.2", "bolzen.DRW", "Achse.drw", "UPPER.Drw",
                                 ".hidden.drw", "readme.txt", "Achse.prt", "9", "10"})
            test::writeFile(path(name), "x");
        for (const char *name : {"x.drw", "Beta", "alpha", "20", "3", ".git"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QLatin1String(name)));
        ASSERT_EQ(::mkfifo(native("y.drw").constData(), 0644), 0);
        ASSERT_EQ(::symlink("Achse.drw", native("link.drw").constData()), 0);
        ASSERT_EQ(::symlink("nowhere.drw", native("dangling.drw").constData()), 0);
        ASSERT_EQ(::symlink("x.drw", native("folderlink.drw").constData()), 0);
        ASSERT_EQ(::symlink("alpha", native("alphalink").constData()), 0);
        ASSERT_EQ(::symlink("gone", native("gonelink").constData()), 0);
    }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QByteArray native(const char *name) const { return QFile::encodeName(path(name)); }

    QTemporaryDir m_dir;
};

TEST_F(FolderListing, ListsVisibleDrawingFilesAndLinksToThemInNaturalOrder)
{
    const QStringList expected{"Achse.drw", "bolzen.DRW", "link.drw", "part.drw.2", "part.drw.10",
                               "UPPER.Drw"};
    EXPECT_EQ(listDrawings(m_dir.path()), expected);
}

TEST_F(FolderListing, ListsVisibleSubfoldersInNaturalOrder)
{
    const QStringList withLinks{"3", "20", "alpha", "alphalink", "Beta", "folderlink.drw", "x.drw"};
    const QStringList withoutLinks{"3", "20", "alpha", "Beta", "x.drw"};
    EXPECT_EQ(listSubfolders(m_dir.path(), true), withLinks);
    EXPECT_EQ(listSubfolders(m_dir.path(), false), withoutLinks);
}

TEST_F(FolderListing, MissingOrFileFolderGivesNothing)
{
    EXPECT_TRUE(listDrawings(path("missing")).isEmpty());
    EXPECT_TRUE(listSubfolders(path("missing")).isEmpty());
    EXPECT_TRUE(listDrawings(path("Achse.drw")).isEmpty());
    EXPECT_TRUE(listDrawings(QString()).isEmpty());
}

TEST_F(FolderListing, KeepsNamesThatAreNotAscii)
{
    const QString name = QString::fromUtf16(u"\u00e4rger.drw");
    test::writeFile(m_dir.filePath(name), "x");
    EXPECT_TRUE(listDrawings(m_dir.path()).contains(name));
}

} // namespace
