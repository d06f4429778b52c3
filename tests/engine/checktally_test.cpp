// SPDX-License-Identifier: MIT
#include <engine/checktally.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace blattwart;

namespace {

// Feeds a tally a list of verdicts in order and compares the totals with the row's expected
// numbers. For each verdict the test also hands over a callback that makes the entry's text, so it
// can see both what lands in the two side lists and how often an entry is built. In the row with
// one of each verdict, item 3 is the unreadable entry and item 1 the skipped one.
struct TallyCase {
    const char *label;
    std::vector<CheckVerdict> verdicts; // in the order handed on; item i is named "i"
    qsizetype matches, mismatches, unreadable, skipped;
    std::vector<std::string> unreadableEntries, skippedEntries;
};

void PrintTo(const TallyCase &row, std::ostream *out) { *out << row.label; }

using V = CheckVerdict;

const TallyCase TallyCases[] = {
    {"Nothing", {}, 0, 0, 0, 0, {}, {}},
    {"AllMatch", {V::Match, V::Match}, 2, 0, 0, 0, {}, {}},
    {"EachOnce", {V::Mismatch, V::Skipped, V::Match, V::Unreadable}, 1, 1, 1, 1, {"3"}, {"1"}},
    {"SideListsInOrder", {V::Unreadable, V::Skipped, V::Unreadable, V::Skipped, V::Skipped}, 0, 0, 2, 3,
     {"0", "2"}, {"1", "3", "4"}},
};

class TallyOfARun : public testing::TestWithParam<TallyCase> {};

// The label becomes part of the test's name, so it must be unique within the table and free of
// spaces and punctuation.
std::string caseName(const testing::TestParamInfo<TallyCase> &row) { return row.param.label; }

} // namespace

TEST_P(TallyOfARun, CountsEachVerdictAndKeepsWhatWasNotReadInOrder)
{
    const TallyCase &row = GetParam();
    TallyWithSideLists<std::string> tally;
    // Goes up on every call of the callback, so an entry built for a match or a mismatch would
    // show as a surplus.
    int made = 0;
    for (std::size_t i = 0; i < row.verdicts.size(); ++i)
        tally.count(row.verdicts[i], [&] { ++made; return std::to_string(i); });
    EXPECT_EQ(tally.checked, qsizetype(row.verdicts.size()));
    EXPECT_EQ(tally.matches, row.matches);
    EXPECT_EQ(tally.mismatches, row.mismatches);
    EXPECT_EQ(tally.unreadable, row.unreadable);
    EXPECT_EQ(tally.skipped, row.skipped);
    EXPECT_EQ(tally.unreadableEntries, row.unreadableEntries);
    EXPECT_EQ(tally.skippedEntries, row.skippedEntries);
    // An entry is made only for what goes into a side list.
    EXPECT_EQ(made, int(row.unreadableEntries.size() + row.skippedEntries.size()));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, TallyOfARun, testing::ValuesIn(TallyCases), caseName);
