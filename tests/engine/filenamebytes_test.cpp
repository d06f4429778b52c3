// SPDX-License-Identifier: MIT
#include <engine/filenames.h>
#include <engine/systemerror.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

using namespace blattwart;

namespace {

// A table of file names drives three checks: bytes decode to the expected text, text encodes back
// to the same bytes, and the text is shown as a person should read it. Two generated or mixed
// inputs then widen the round trip beyond the table, and surrogates outside the kept range are
// encoded on their own. The last test is separate: it switches the process to a German locale and
// expects system error texts to stay English.
struct NameRow {
    const char *label;
    QByteArray bytes; // the name on disk
    QString text;     // what the program carries
    QString shown;    // what a person reads
};

// gtest finds this by argument lookup, so a failure prints the label instead of a dump of the row.
void PrintTo(const NameRow &row, std::ostream *os) { *os << row.label; }

// A byte that is no part of valid UTF-8 becomes the code unit 0xDC00 plus the byte: 0xFC is kept
// as U+DCFC and shown as ü. Literals such as "\xc4" "chse" are split because a hex escape swallows
// every hex digit after it, and c is one.
const NameRow nameRows[] = {
    {"Ascii", "part.drw.3", u"part.drw.3"_qs, u"part.drw.3"_qs},
    {"Empty", "", QString(), QString()},
    {"Utf8", "M\xc3\xbcller.drw", u"Müller.drw"_qs, u"Müller.drw"_qs},
    {"Utf8FourBytes", "\xf0\x9f\x94\xa9.drw", u"🔩.drw"_qs, u"🔩.drw"_qs},
    {"Utf8ReplacementCharacter", "\xef\xbf\xbd.drw", u"\uFFFD.drw"_qs, u"\uFFFD.drw"_qs},
    {"Latin1", "M\xfcller.drw", u"M\xdcfcller.drw"_qs, u"Müller.drw"_qs},
    {"Latin1Capital", "\xc4" "chse", u"\xdcc4" "chse"_qs, u"Ächse"_qs},
    {"CodePageOnly", "\x8a" "koda\x80", u"\xdc8a" "koda\xdc80"_qs, u"Škoda€"_qs},
    {"UndefinedInCodePage", "a\x81", u"a\xdc81"_qs, u"a\u0081"_qs},
    {"LoneByteFF", "teil\xff", u"teil\xdcff"_qs, u"teilÿ"_qs},
    {"CutSequence", "\xc3(", u"\xdcc3("_qs, u"Ã("_qs},
    {"CutAtTheEnd", "a\xe2\x82", u"a\xdce2\xdc82"_qs, u"aâ‚"_qs},
    {"StrayContinuation", "\x80" "a", u"\xdc80" "a"_qs, u"€a"_qs},
    {"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf"_qs, u"À¯"_qs},
    {"OverlongThreeBytes", "\xe0\x80\xaf", u"\xdce0\xdc80\xdcaf"_qs, u"à€¯"_qs},
    {"EncodedSurrogate", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"_qs, u"í\u00a0€"_qs},
    {"BeyondUnicode", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"_qs, u"ô\u0090€€"_qs},
    {"Mixed", "\xc3\xbc\xfc", u"ü\xdcfc"_qs, u"üü"_qs},
    // An emoji's low surrogate is never read as a kept byte.
    {"PairBesideKeptByte", "\xf0\x9f\x94\xa9\xfc", u"🔩\xdcfc"_qs, u"🔩ü"_qs},
};

class FileName : public ::testing::TestWithParam<NameRow> {};

TEST_P(FileName, DecodesKeepingEveryByte)
{
    EXPECT_EQ(nameFromBytes(GetParam().bytes), GetParam().text);
}

TEST_P(FileName, EncodesBackToTheSameBytes)
{
    EXPECT_EQ(nameToBytes(GetParam().text), GetParam().bytes);
    // Passing through the decoder as well ties both directions together, not just each to the
    // table.
    EXPECT_EQ(nameToBytes(nameFromBytes(GetParam().bytes)), GetParam().bytes);
}

TEST_P(FileName, ShowsKeptBytesInTheDrawingsCodePage)
{
    EXPECT_EQ(shownName(GetParam().text), GetParam().shown);
    // A kept byte is shown as another character, so text and shown differ exactly in the rows that
    // hold one; a genuine U+FFFD does not count.
    EXPECT_EQ(holdsKeptBytes(GetParam().text), GetParam().text != GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Names, FileName, ::testing::ValuesIn(nameRows),
                         [](const auto &row) { return std::string(row.param.label); });

// Every byte string of up to two bytes, and every three-byte string with a lead byte of a
// multi-byte sequence, comes back exactly.
TEST(FileNameBytes, EveryShortByteStringRoundTrips)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const char two[] = {char(a), char(b)};
            // The length is given because the array has no terminator and either byte may be zero.
            const QByteArray bytes(two, 2);
            ASSERT_EQ(nameToBytes(nameFromBytes(bytes)), bytes) << a << ' ' << b;
            // Lead bytes below 0xE0 start at most two-byte sequences, which the pairs already
            // cover.
            if (a < 0xE0)
                continue;
            // 0x80 to 0xBF continue a sequence and the others break it: E2 82 80 is valid, E2 82
            // 41 is cut short.
            for (int c : {0x00, 0x41, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF}) {
                const char three[] = {char(a), char(b), char(c)};
                const QByteArray longer(three, 3);
                ASSERT_EQ(nameToBytes(nameFromBytes(longer)), longer) << a << ' ' << b << ' ' << c;
            }
        }
    }
}

// Valid UTF-8 decodes as Qt decodes it.
TEST(FileNameBytes, ValidUtf8AsQtReadsIt)
{
    const QString text = u"Zeichnung ä ß € Š 轴承 🔩 \uFFFD"_qs;
    EXPECT_EQ(nameFromBytes(text.toUtf8()), text);
    EXPECT_EQ(nameToBytes(text), text.toUtf8());
}

// A surrogate that no bytes give cannot name a file; it is written as U+FFFD, as Qt does.
TEST(FileNameBytes, SurrogatesOutsideTheKeptRangeBecomeReplacementCharacters)
{
    EXPECT_EQ(nameToBytes(u"a\xd800"_qs), QByteArray("a\xef\xbf\xbd"));
    // One below U+DC80, the first kept byte.
    EXPECT_EQ(nameToBytes(u"a\xdc7f"_qs), QByteArray("a\xef\xbf\xbd"));
}

#ifndef Q_OS_WIN
// Under a German locale the C library speaks German; the program's reasons stay English.
TEST(SystemError, EnglishWhateverTheLocale)
{
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    QProcess localedef;
    localedef.start(u"localedef"_qs, {u"-i"_qs, u"de_DE"_qs, u"-f"_qs, u"UTF-8"_qs,
                                      locales.filePath(u"de_DE.UTF-8"_qs)});
    // The wait also fails when localedef cannot be started.
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        GTEST_SKIP() << "no German locale can be built here";
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    // Copied at once, since a later strerror call may overwrite its buffer.
    const std::string systemText = std::strerror(ENOENT);
    const QString enoent = systemErrorText(ENOENT);
    const QString eacces = systemErrorText(EACCES);
    const QString epipe = systemErrorText(EPIPE);
    // Locale and environment belong to the whole process, so both are reset before any skip or
    // expectation can end the test.
    std::setlocale(LC_ALL, "C");
    qunsetenv("LOCPATH");
    if (!german)
        GTEST_SKIP() << "the German locale does not load";

    // Proves the locale took effect; otherwise the English texts below would show nothing.
    EXPECT_NE(systemText, "No such file or directory");
    EXPECT_EQ(enoent, u"No such file or directory"_qs);
    EXPECT_EQ(eacces, u"Permission denied"_qs);
    EXPECT_EQ(epipe, u"Broken pipe"_qs);
}
#endif

} // namespace
