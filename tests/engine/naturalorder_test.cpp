// SPDX-License-Identifier: MIT
// The natural order of the lists: runs of digits by value, letters without case, the letters of
// the code page with their base letters.
#include <engine/folderlisting.h>
#include <engine/naturalorder.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>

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
    // Letters of the code page sort with their base letters, as in a German dictionary.
    OrderRow{u"\u00e4rger.drw", u"zahn.drw", true},
    OrderRow{u"\u00e4", u"b", true},
    OrderRow{u"Anker", u"\u00c4rger", true},
    OrderRow{u"\u00e4rger", u"Asche", true},
    OrderRow{u"arger", u"\u00e4rger", true},       // equal but for the umlaut: code units decide
    OrderRow{u"\u00d6l", u"olive", true},
    OrderRow{u"M\u00fcller", u"Mueller", false},   // ü is u, not ue
    OrderRow{u"M\u00fcller", u"Mutter", true},
    OrderRow{u"Stra\u00dfe", u"Strasse", false},   // ß is ss: equal, code units decide
    OrderRow{u"Ma\u00dfe", u"Massen", true},
    OrderRow{u"Ma\u00dfe", u"Mast", true},
    OrderRow{u"Ma\u00dfe", u"Masse1", true},
    OrderRow{u"Fu\u00df2", u"Fuss10", true},       // numbers by value after the folded letters
    OrderRow{u"Fu\u00df10", u"fuss2", false},
    OrderRow{u"\u00e9tage", u"Ewald", true},      // é is e
    OrderRow{u"\u00c9tage", u"fach", true},
    OrderRow{u"\u00c7a", u"cb", true},
    OrderRow{u"\u00f1", u"o", true},
    OrderRow{u"\u00e6ra", u"af", true},             // æ is ae
    OrderRow{u"\u0153uvre", u"of", true},           // œ is oe
    OrderRow{u"\u0160koda", u"sl", true},           // Š is s
    OrderRow{u"\u017deta", u"zf", true},            // Ž is z
    OrderRow{u"\u0178", u"yz", true},               // Ÿ is y
    OrderRow{u"\u00ff", u"z", true},
    OrderRow{u"\u00f8l", u"op", true},               // ø is o
    OrderRow{u"\u1e9e", u"st", true},                // the capital ẞ is ss
    OrderRow{u"a\u00d7b", u"a\u00f7b", true},      // × and ÷ are no letters
    OrderRow{u"z", u"\u00fe", true},                 // þ is a letter of its own, after z
    OrderRow{u"\u00e4", u"a\u0308", true},       // ä is a; a combining mark is a character of its own
    // A byte of a name that is no UTF-8 sorts as the Windows-1252 letter it shows: ü, Š.
    OrderRow{u"M\xdcfcller", u"Mz", true},
    OrderRow{u"Ma", u"M\xdcfcller", true},
    OrderRow{u"\xdc8akoda", u"sl", true}));

// Random names over a small alphabet, so that ties, prefixes and numbers meet often.
QStringList randomNames(int count, unsigned seed, std::u16string_view alphabet = u"aAbB0019._-")
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int n = length(rng); n > 0; --n)
            name.append(QChar(alphabet[pick(rng)]));
        names.append(name);
    }
    return names;
}

// Letters that fold to one or two others meet their base letters and each other.
constexpr std::u16string_view FoldingAlphabet = u"aA\u00e4\u00c4eSs\u00df\u1e9e\u00e6\u01531\xdce4\xdcdf";

// Irreflexive, asymmetric and transitive over every pair and triple of names.
void expectStrictTotalOrder(const QStringList &names)
{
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

// Sorting through the keys gives the order of the one-by-one compare.
void expectKeysSortAsTheCompare(QStringList names)
{
    QStringList byCompare = names;
    sortNaturally(names);
    std::sort(byCompare.begin(), byCompare.end(), naturalLess);
    EXPECT_EQ(names, byCompare);
}

TEST(NaturalOrder, IsAStrictTotalOrder)
{
    expectStrictTotalOrder(randomNames(120, 7));
}

TEST(NaturalOrder, SortingWithKeysGivesTheSameOrder)
{
    expectKeysSortAsTheCompare(randomNames(3000, 11));
}

TEST(NaturalOrder, IsAStrictTotalOrderWithFoldedLetters)
{
    expectStrictTotalOrder(randomNames(120, 5, FoldingAlphabet));
}

TEST(NaturalOrder, SortingWithKeysGivesTheSameOrderWithFoldedLetters)
{
    expectKeysSortAsTheCompare(randomNames(3000, 13, FoldingAlphabet));
}

// Long names that agree far into their keys, ending anywhere: the sort goes past its first
// windows into the keys, across units of one and of several bytes and keys that end in zeros.
TEST(NaturalOrder, SortingWithKeysGivesTheSameOrderForLongNamesThatShareTheirStart)
{
    const QString starts[] = {
        QStringLiteral("Zeichnungssatz-Getriebegeh\u00e4use-"),
        QStringLiteral("Zeichnungssatz-Getriebegeh\u00e4use-0000000000000000"),
        QStringLiteral("Zeichnungssatz-Getriebegehause-"),
        QString::fromUtf16(u"\u0152\u0153\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u0100\u01ff"),
        QString(),
    };
    std::mt19937 rng(23);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(starts) - 1);
    QStringList names;
    for (const QString &tail : randomNames(3000, 19, u"aA\u00e4\u20ac\u0100\u01ff0019.-")) {
        names.append(starts[pick(rng)] + tail);
        names.append(starts[pick(rng)] + tail + tail + tail);
    }
    expectKeysSortAsTheCompare(names);
}

// Enough names to be sorted on several threads, with many that agree far into their keys, many
// equal but for case or leading zeros, and letters that fold: the same order as the compare, and
// the same for their bytes as a listing gives them (some of which are no UTF-8).
TEST(NaturalOrder, ALongListSortsAsTheCompare)
{
    QStringList names;
    int i = 0;
    for (const QString &tail : randomNames(30000, 29, u"aA\u00e4\u00df0019.-")) {
        const QString start = i % 3 == 0 ? QStringLiteral("Zeichnungssatz-Getriebegeh\u00e4use-")
                              : i % 3 == 1 ? QStringLiteral("teil%1.drw.").arg(i % 500) : QString();
        names.append(start + tail);
        if (i % 5 == 0)
            names.append(QString::fromUtf16(u"M\xdcfcller") + tail); // a kept byte: ü in Windows-1252
        ++i;
    }
    ASSERT_GT(names.size(), 30000);
    QStringList byCompare = names;
    std::stable_sort(byCompare.begin(), byCompare.end(), naturalLess);
    QStringList sorted = names;
    sortNaturally(sorted);
    EXPECT_EQ(sorted, byCompare);

    DrawingNames bytes;
    for (const QString &name : std::as_const(names))
        bytes.append(name);
    bytes.sortNaturally();
    EXPECT_EQ(bytes.toList(), byCompare);
}

TEST(NaturalOrder, DoesNotDependOnTheInputOrder)
{
    QStringList names = randomNames(2000, 17, FoldingAlphabet);
    QStringList sorted = names;
    sortNaturally(sorted);
    std::mt19937 rng(3);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(names.begin(), names.end(), rng);
        QStringList again = names;
        sortNaturally(again);
        EXPECT_EQ(again, sorted);
    }
}

// Every letter of the code page beside its base letter: an umlaut or accent sorts with it,
// between the letter before and the letter after, whatever its case.
TEST(NaturalOrder, FoldsEveryLetterOfTheCodePageToItsBaseLetter)
{
    const struct {
        const char16_t *letters;
        char16_t base;
    } rows[] = {
        {u"\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5", u'a'},
        {u"\u00c7\u00e7", u'c'},
        {u"\u00d0\u00f0", u'd'},
        {u"\u00c8\u00c9\u00ca\u00cb\u00e8\u00e9\u00ea\u00eb", u'e'},
        {u"\u0192", u'f'},
        {u"\u00cc\u00cd\u00ce\u00cf\u00ec\u00ed\u00ee\u00ef", u'i'},
        {u"\u00d1\u00f1", u'n'},
        {u"\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8", u'o'},
        {u"\u0160\u0161", u's'},
        {u"\u00d9\u00da\u00db\u00dc\u00f9\u00fa\u00fb\u00fc", u'u'},
        {u"\u00dd\u00fd\u00ff\u0178", u'y'},
        {u"\u017d\u017e", u'z'},
    };
    for (const auto &row : rows) {
        const QString base{QChar(row.base)};
        const QString before{QChar(char16_t(row.base - 1))};
        const QString after{QChar(char16_t(row.base + 1))};
        for (const char16_t *p = row.letters; *p != 0; ++p) {
            const QString letter{QChar(*p)};
            const std::string shown = letter.toStdString();
            EXPECT_EQ(detail::naturalSortKey(letter), base) << shown;
            EXPECT_TRUE(naturalLess(before + QLatin1Char('z'), letter)) << shown;
            EXPECT_TRUE(naturalLess(letter + QLatin1Char('1'), base + QLatin1Char('2'))) << shown;
            EXPECT_TRUE(naturalLess(base + QLatin1Char('1'), letter + QLatin1Char('2'))) << shown;
            EXPECT_TRUE(naturalLess(letter + QLatin1Char('z'), after)) << shown;
        }
    }
}

} // namespace
