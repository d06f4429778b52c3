// SPDX-License-Identifier: MIT
#include <engine/basename.h>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#include <vector>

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

// The worked examples, each in both path styles: the Windows path and its base name, then the
// same path as POSIX writes it (or the very same text, where it reads otherwise there) and its
// base name.
struct WorkedExample {
    BaseNameRow windows;
    BaseNameRow posix;
};

const WorkedExample WorkedExamples[] = {
    {{u"part.drw", u"part"}, {u"part.drw", u"part"}},
    {{u"Part.DRW", u"Part"}, {u"Part.DRW", u"Part"}},
    {{u"part.drw.3", u"part"}, {u"part.drw.3", u"part"}},
    {{u"a.b.drw", u"a"}, {u"a.b.drw", u"a"}},
    {{u"part", u"part"}, {u"part", u"part"}},
    {{u"C:\\dir\\part.drw", u"part"}, {u"/dir/part.drw", u"part"}},
    {{u"C:\\part.drw", u"part"}, {u"/part.drw", u"part"}},
    {{u"C:\\dir.x\\part.drw", u"part"}, {u"/dir.x/part.drw", u"part"}},
    {{u"C:part.drw", u"part"}, {u"C:part.drw", u"C:part"}},
    {{u"C:", u""}, {u"C:", u"C:"}},
    {{u"C", u"C"}, {u"C", u"C"}},
    {{u"", u""}, {u"", u""}},
    {{u".drw", u""}, {u".drw", u""}},
    {{u"C:\\dir\\.drw", u"dir\\"}, {u"/dir/.drw", u"dir/"}},
    {{u"C:\\.drw", u"\\"}, {u"/.drw", u"/"}},
    {{u"C:\\a.b\\.drw", u"a"}, {u"/a.b/.drw", u"a"}},
    {{u"C:\\dir\\", u"dir\\"}, {u"/dir/", u"dir/"}},
};

std::vector<BaseNameRow> workedExamples(PathStyle style)
{
    std::vector<BaseNameRow> rows;
    for (const WorkedExample &example : WorkedExamples)
        rows.push_back(style == PathStyle::Windows ? example.windows : example.posix);
    return rows;
}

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

INSTANTIATE_TEST_SUITE_P(WorkedExamples, WindowsBaseName, testing::ValuesIn(workedExamples(PathStyle::Windows)));

// Only the second character marks a drive prefix, and only "\" separates.
INSTANTIATE_TEST_SUITE_P(MoreRules, WindowsBaseName, testing::Values(
    BaseNameRow{u"x:y.drw", u"y"},
    BaseNameRow{u"ab:c.drw", u"ab:c"},
    BaseNameRow{u"\\\\server\\share\\welle.drw.12", u"welle"},
    BaseNameRow{u"C:/dir/part.drw", u"/dir/part"},
    BaseNameRow{u"C:\\Zeichnungen\\my part.drw", u"my part"},
    BaseNameRow{u"C:\\dir\\\u00e4rger.drw", u"\u00e4rger"}));

INSTANTIATE_TEST_SUITE_P(WorkedExamples, PosixBaseName, testing::ValuesIn(workedExamples(PathStyle::Posix)));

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
