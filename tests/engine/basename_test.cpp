// SPDX-License-Identifier: MIT
#include <engine/basename.h>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

using namespace blattwart;

namespace {

struct BaseNameRow {
    const char16_t *pfad;
    const char16_t *expected;
};

void PrintTo(const BaseNameRow &row, std::ostream *os)
{
    *os << '"' << QString::fromUtf16(row.pfad).toStdString() << '"';
}

class WindowsBaseName : public testing::TestWithParam<BaseNameRow> {};
class PosixBaseName : public testing::TestWithParam<BaseNameRow> {};

TEST_P(WindowsBaseName, FollowsTheScan)
{
    const BaseNameRow row = GetParam();
    EXPECT_EQ(Zerlege(QString::fromUtf16(row.pfad), PathStyle::Windows), QString::fromUtf16(row.expected));
}

TEST_P(PosixBaseName, FollowsTheScan)
{
    const BaseNameRow row = GetParam();
    EXPECT_EQ(Zerlege(QString::fromUtf16(row.pfad), PathStyle::Posix), QString::fromUtf16(row.expected));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, WindowsBaseName, testing::Values(
    BaseNameRow{u"part.drw", u"part"},
    BaseNameRow{u"Part.DRW", u"Part"},
    BaseNameRow{u"part.drw.3", u"part"},
    BaseNameRow{u"a.b.drw", u"a"},
    BaseNameRow{u"part", u"part"},
    BaseNameRow{u"C:\\dir\\part.drw", u"part"},
    BaseNameRow{u"C:\\part.drw", u"part"},
    BaseNameRow{u"C:\\dir.x\\part.drw", u"part"},
    BaseNameRow{u"C:part.drw", u"part"},
    BaseNameRow{u"C:", u""},
    BaseNameRow{u"C", u"C"},
    BaseNameRow{u"", u""},
    BaseNameRow{u".drw", u""},
    BaseNameRow{u"C:\\dir\\.drw", u"dir\\"},
    BaseNameRow{u"C:\\.drw", u"\\"},
    BaseNameRow{u"C:\\a.b\\.drw", u"a"},
    BaseNameRow{u"C:\\dir\\", u"dir\\"}));

// Only the second character marks a drive prefix, and only "\" separates.
INSTANTIATE_TEST_SUITE_P(MoreRules, WindowsBaseName, testing::Values(
    BaseNameRow{u"x:y.drw", u"y"},
    BaseNameRow{u"ab:c.drw", u"ab:c"},
    BaseNameRow{u"\\\\server\\share\\welle.drw.12", u"welle"},
    BaseNameRow{u"C:/dir/part.drw", u"/dir/part"},
    BaseNameRow{u"C:\\Zeichnungen\\my part.drw", u"my part"},
    BaseNameRow{u"C:\\dir\\\u00e4rger.drw", u"\u00e4rger"}));

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PosixBaseName, testing::Values(
    BaseNameRow{u"part.drw", u"part"},
    BaseNameRow{u"Part.DRW", u"Part"},
    BaseNameRow{u"part.drw.3", u"part"},
    BaseNameRow{u"a.b.drw", u"a"},
    BaseNameRow{u"part", u"part"},
    BaseNameRow{u"/dir/part.drw", u"part"},
    BaseNameRow{u"/part.drw", u"part"},
    BaseNameRow{u"/dir.x/part.drw", u"part"},
    BaseNameRow{u"C:part.drw", u"C:part"},
    BaseNameRow{u"C:", u"C:"},
    BaseNameRow{u"C", u"C"},
    BaseNameRow{u"", u""},
    BaseNameRow{u".drw", u""},
    BaseNameRow{u"/dir/.drw", u"dir/"},
    BaseNameRow{u"/.drw", u"/"},
    BaseNameRow{u"/a.b/.drw", u"a"},
    BaseNameRow{u"/dir/", u"dir/"}));

INSTANTIATE_TEST_SUITE_P(MoreRules, PosixBaseName, testing::Values(
    BaseNameRow{u"x:y/z.drw", u"z"},
    BaseNameRow{u"/home/k/dir\\part.drw", u"dir\\part"},
    BaseNameRow{u"/home/k/Zeichnungen/welle.drw.10", u"welle"}));

TEST(BaseName, WithoutAStyleFollowsThePlatformsRule)
{
    // On Windows only "\\" separates and "/" is part of the name; on POSIX it is the other way round.
#ifdef Q_OS_WIN
    const QString expected = QStringLiteral("dir/part");
#else
    const QString expected = QStringLiteral("part");
#endif
    EXPECT_EQ(Zerlege(QStringLiteral("C:\\dir/part.drw")), expected);
}

} // namespace
