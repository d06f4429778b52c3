// SPDX-License-Identifier: MIT
#include <engine/text.h>

#include <QStringDecoder>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

using namespace blattwart;

namespace {

// Checks the decoding of Windows-1252 bytes and the upper-casing of the text it yields. Single
// bytes go through this helper and are compared with Qt's own decoder, except for the five bytes
// the code page leaves undefined, which have a test of their own. A whole buffer of all 256 values
// then shows that the length holds. The casing tests rely on the same rule, that text never grows
// or shrinks, and use the helper again to cover every byte.
QString decodedByte(int byte)
{
    // Where char is signed, 0x80 becomes -128 here; the bits stay the same, and the decoder has to
    // read them as unsigned.
    const char c = char(byte);
    return fromWindows1252(&c, 1);
}

// Decoders differ on these five, so the comparison with Qt leaves them out.
bool undefinedInCodePage(int byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(Windows1252, AgreesWithTheSystemDecoderOnEveryDefinedByte)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        GTEST_SKIP() << "this Qt has no windows-1252 decoder";
    for (int byte = 0; byte < 256; ++byte) {
        if (undefinedInCodePage(byte))
            continue;
        const char c = char(byte);
        const QString expected = decoder.decode(QByteArrayView(&c, 1));
        EXPECT_EQ(decodedByte(byte), expected) << "byte 0x" << std::hex << byte;
    }
}

TEST(Windows1252, UndefinedBytesKeepTheirValue)
{
    // Byte 0x81, for example, must become U+0081 and not a replacement character.
    for (int byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(decodedByte(byte), QString(QChar(char16_t(byte)))) << std::hex << byte;
}

TEST(Windows1252, OneCharacterPerByte)
{
    // The first byte is NUL, so the buffer works only with an explicit length; decoding that
    // stopped at NUL would give an empty text.
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString text = fromWindows1252(all.constData(), all.size());
    // Fatal on a wrong size, because the lookups below reach up to index 0xFF.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0), QChar(u'\0'));
    EXPECT_EQ(text.at(0x41), QChar(u'A'));
    EXPECT_EQ(text.at(0x80), QChar(u'\u20AC'));
    EXPECT_EQ(text.at(0x8A), QChar(u'\u0160'));
    EXPECT_EQ(text.at(0x9A), QChar(u'\u0161'));
    EXPECT_EQ(text.at(0x9F), QChar(u'\u0178'));
    EXPECT_EQ(text.at(0xDF), QChar(u'\u00DF'));
    EXPECT_EQ(text.at(0xFF), QChar(u'\u00FF'));
}

struct UpperRow {
    const char16_t *text;
    const char16_t *expected;
};

void PrintTo(const UpperRow &row, std::ostream *os)
{
    *os << QString::fromUtf16(row.text).toStdString();
}

class UpperCasing : public testing::TestWithParam<UpperRow> {};

TEST_P(UpperCasing, MapsEachCharacterToItsCapital)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString upper = upperCased(text);
    EXPECT_EQ(upper, QString::fromUtf16(GetParam().expected));
    // Counts UTF-16 units. Full upper-casing would turn ß into SS and make the text longer, while
    // the surrogate pair has to stay two units.
    EXPECT_EQ(upper.size(), text.size());
}

INSTANTIATE_TEST_SUITE_P(Letters, UpperCasing, testing::Values(
    UpperRow{u"part", u"PART"},
    UpperRow{u"Welle2_a-b.c:d", u"WELLE2_A-B.C:D"},
    UpperRow{u"\u00e4\u00f6\u00fc", u"\u00c4\u00d6\u00dc"}, // äöü
    UpperRow{u"fu\u00df", u"FU\u00df"},                      // ß stays ß
    UpperRow{u"\u00ff", u"\u0178"},                          // ÿ → Ÿ
    UpperRow{u"\u0161\u017e\u0153", u"\u0160\u017d\u0152"},  // š ž œ → Š Ž Œ
    UpperRow{u"\u00e9\u00e0\u00f8\u00e7", u"\u00c9\u00c0\u00d8\u00c7"},
    UpperRow{u"\u00f7\u00d7 \t!@\u20ac", u"\u00f7\u00d7 \t!@\u20ac"}, // no letters
    UpperRow{u"\U00010428x", u"\U00010400X"},                // a pair stays a pair
    UpperRow{u"", u""}));

TEST(UpperCasing, KeepsTheLengthOfEveryCodePageCharacter)
{
    for (int byte = 0; byte < 256; ++byte) {
        const QString text = decodedByte(byte);
        EXPECT_EQ(upperCased(text).size(), 1) << std::hex << byte;
        // The expected value is Qt's mapping of a single character, which can leave the code page:
        // 0xB5 (µ) becomes U+039C.
        EXPECT_EQ(upperCased(text).at(0), text.at(0).toUpper()) << std::hex << byte;
    }
}

} // namespace
