// SPDX-License-Identifier: MIT
#include <handlers/statustexts.h>
#include <tests/support/printers.h>

#include <gtest/gtest.h>

namespace blattwart::test {
namespace {

// Each text of the status line as the user must read it, spelled out once more here: a slip in
// the one home of the texts shows up as a failed row, not as a window that quietly says
// something else.
struct SpellingCase {
    const char *Label;
    QString Shown;    // from the home
    QString Expected; // as it must read
};

void PrintTo(const SpellingCase &row, std::ostream *out) { *out << row.Label; }

class StatusTextSpelling : public ::testing::TestWithParam<SpellingCase> {};

const SpellingCase SpellingCases[] = {
    {"Match", QString::fromUtf16(MatchText), u"OK! Zeichnung enthält Modell gleichen Namens"_qs},
    {"Mismatch", QString::fromUtf16(MismatchText),
     u"Achtung : Zeichnung enthält Modell NICHT gleichen Namens"_qs},
    {"DrawingUnreadable", QString::fromUtf16(DrawingUnreadableText), u"Zeichnung nicht lesbar !"_qs},
    {"DriveUnavailable", QString::fromUtf16(DriveUnavailableText), u"Laufwerk nicht verfügbar !"_qs},
    {"FolderUnreadable", QString::fromUtf16(FolderUnreadableText), u"Verzeichnis nicht lesbar !"_qs},
    {"SettingsUnreadable", QString::fromUtf16(SettingsUnreadableText),
     u"Einstellungen nicht lesbar !"_qs},
    {"FilesChecked", QString::fromUtf16(FilesCheckedText), u" files checked"_qs},
    {"NotReadCount", QString::fromUtf16(NotReadCountText), u" nicht lesbar"_qs},
    {"NotFoundCount", QString::fromUtf16(NotFoundCountText), u" nicht gefunden"_qs},
    // The sweep's summary: the parts only when there are such drawings, in this order.
    {"SummaryAllRead", sweepSummaryText(u"12"_qs, 0, 0), u"12 files checked"_qs},
    {"SummaryNoDrawings", sweepSummaryText(u"0"_qs, 0, 0), u"0 files checked"_qs},
    {"SummaryNotRead", sweepSummaryText(u"12"_qs, 2, 0), u"12 files checked, 2 nicht lesbar"_qs},
    {"SummaryNotFound", sweepSummaryText(u"12"_qs, 0, 1), u"12 files checked, 1 nicht gefunden"_qs},
    {"SummaryBoth", sweepSummaryText(u"40000"_qs, 39998, 1),
     u"40000 files checked, 39998 nicht lesbar, 1 nicht gefunden"_qs},
};

TEST_P(StatusTextSpelling, ReadsAsTheUserMustSeeIt)
{
    EXPECT_EQ(GetParam().Shown, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, StatusTextSpelling, ::testing::ValuesIn(SpellingCases),
                         [](const ::testing::TestParamInfo<SpellingCase> &row) {
                             return std::string(row.param.Label);
                         });

} // namespace
} // namespace blattwart::test
