// SPDX-License-Identifier: MIT
#include "handlersfixture.h"

#include <engine/folderlisting.h>
#include <handlers/handlers.h>
#include <tests/support/testfiles.h>

namespace blattwart::test {
namespace {

struct SelectionCase {
    const char *Label;
    QStringList Files;      // File1, in this order
    QString Clicked;        // the clicked List1 entry
    int SelectedBefore;     // File1's selection before the click, -1 for none
    int SelectedAfter;
};

void PrintTo(const SelectionCase &row, std::ostream *out) { *out << row.Label; }

class MismatchSelection : public HandlersTest, public ::testing::WithParamInterface<SelectionCase> {};

const SelectionCase SelectionCases[] = {
    {"LastVersionWins", {u"part1.drw.1"_qs, u"part1.drw.2"_qs, u"part1.drw.3"_qs}, u"PART1"_qs, -1, 2},
    {"OtherNameBetweenTheVersions", {u"part1.drw.1"_qs, u"welle.drw"_qs, u"part1.drw.2"_qs}, u"PART1"_qs, -1, 2},
    {"NaturalOrderEndsOnHighestVersion", {u"part1.drw.9"_qs, u"part1.drw.10"_qs}, u"PART1"_qs, 0, 1},
    {"CaseIgnored", {u"achse.drw"_qs, u"Part1.DRW"_qs, u"welle.drw"_qs}, u"PART1"_qs, -1, 1},
    {"UmlautUpperCased", {u"achse.drw"_qs, u"ärger.drw"_qs, u"welle.drw"_qs}, u"ÄRGER"_qs, -1, 1},
    {"LongerNameMatches", {u"part1.drw.1"_qs, u"part10.drw.1"_qs, u"part2.drw"_qs}, u"PART1"_qs, -1, 1},
    {"MatchReplacesEarlierSelection", {u"part1.drw"_qs, u"welle.drw"_qs}, u"WELLE"_qs, 0, 1},
    {"ShorterEntriesNeverMatch", {u"par"_qs, u"part"_qs, u"p"_qs}, u"PART1"_qs, -1, -1},
    {"NoMatchKeepsSelection", {u"achse.drw"_qs, u"welle.drw"_qs}, u"PART1"_qs, 1, 1},
    {"EmptyFileList", {}, u"PART1"_qs, -1, -1},
    {"EmptyNameSelectsLastEntry", {u"achse.drw"_qs, u"welle.drw"_qs, u"zapfen.drw"_qs}, QString(), 0, 2},
};

TEST_P(MismatchSelection, SelectsTheLastEntryBeginningWithTheName)
{
    const SelectionCase &row = GetParam();
    showEntries(m_folder, row.Files);
    m_controls.appendMismatch(u"ANDERE"_qs, {}, {});
    m_controls.appendMismatch(row.Clicked, {}, {});
    if (row.SelectedBefore >= 0)
        m_controls.selectFile(row.SelectedBefore);
    pickMismatch(1);
    Screen expected = screen();
    expected.SelectedFile = row.SelectedAfter < 0 ? QString() : row.Files.at(row.SelectedAfter);

    mismatchClickHandler(m_controls);

    EXPECT_EQ(screen(), expected);
}

INSTANTIATE_TEST_SUITE_P(Names, MismatchSelection, ::testing::ValuesIn(SelectionCases), rowLabel<SelectionCase>);

// A drawing that the sweep could not read selects its own entry, not the last one of its name:
// part1.drw.1 could not be read, part1.drw.2 could.
TEST_F(HandlersTest, SelectionOfADrawingNotReadSelectsItsOwnEntry)
{
    showEntries(m_folder, {u"part1.drw.1"_qs, u"welle.drw"_qs, u"part1.drw.2"_qs});
    m_controls.appendMismatch(u"WELLE"_qs, u"welle.drw"_qs, u"X"_qs);
    m_controls.appendNotChecked(u"Nicht lesbar: part1.drw.1"_qs, u"part1.drw.1"_qs, u"Permission denied"_qs);
    m_controls.appendNotChecked(u"Nicht gefunden: fehlt.drw"_qs, u"fehlt.drw"_qs, u"No such file"_qs);

    m_controls.selectFile(1);
    pickMismatch(1);
    mismatchClickHandler(m_controls);
    EXPECT_EQ(screen().SelectedFile, u"part1.drw.1"_qs);

    // One no longer listed selects nothing new, as a mismatch that matches nothing.
    pickMismatch(2);
    mismatchClickHandler(m_controls);
    EXPECT_EQ(screen().SelectedFile, u"part1.drw.1"_qs);

    pickMismatch(0);
    mismatchClickHandler(m_controls);
    EXPECT_EQ(screen().SelectedFile, u"welle.drw"_qs);
}

// Nothing selected in List1 names nothing: no file-list entry is selected, not even the last.
TEST_F(HandlersTest, SelectionWithoutSelectedMismatchDoesNothing)
{
    showEntries(m_folder, {u"achse.drw"_qs, u"welle.drw"_qs});
    m_controls.appendMismatch(u"ACHSE"_qs, {}, {});
    m_controls.selectFile(0);
    ASSERT_EQ(m_controls.selectedMismatchIndex(), -1);
    const Screen before = screen();

    mismatchClickHandler(m_controls);

    EXPECT_EQ(screen(), before);
}

// Selecting from code raises no click: no drawing is checked, the status line stays.
TEST_F(HandlersTest, SelectionRunsNoCheck)
{
    showFolder({{u"part1.drw"_qs, EntryKind::Drawing, "NABE"}});
    m_controls.runInstead([this](Event event) {
        if (event == Event::FileClick)
            fileClickHandler(m_controls);
    });
    m_controls.appendMismatch(u"PART1"_qs, {}, {});
    pickMismatch(0);
    const Screen before = screen();

    mismatchClickHandler(m_controls);

    Screen expected = before;
    expected.SelectedFile = u"part1.drw"_qs;
    EXPECT_EQ(screen(), expected);
}

// A folder of German names in the file list's own order: umlauts with their base letters, ß as
// ss, numbers by value. Each listed name still ends on the highest version of its drawing.
struct GermanSelectionCase {
    const char *Label;
    QString Clicked;
    QString SelectedAfter;
};

void PrintTo(const GermanSelectionCase &row, std::ostream *out) { *out << row.Label; }

class GermanNamesSelection : public HandlersTest,
                             public ::testing::WithParamInterface<GermanSelectionCase> {};

const QStringList GermanFolder = {
    u"ärger.drw.1"_qs, u"arger.drw.5"_qs, u"Ärger.drw.12"_qs, u"Maße.drw.9"_qs,
    u"Masse.drw.10"_qs, u"maße.drw.11"_qs, u"Mueller.drw.1"_qs, u"Müller.drw.2"_qs,
    u"muller.drw.3"_qs, u"müller.drw.10"_qs, u"zahn.drw"_qs,
};

TEST_P(GermanNamesSelection, EndsOnTheHighestVersionInTheListedOrder)
{
    for (auto name = GermanFolder.crbegin(); name != GermanFolder.crend(); ++name)
        writeFile(m_folder + u'/' + *name, "x");
    const QStringList listed = listFolder(m_folder).drawings.toList();
    ASSERT_EQ(listed, GermanFolder);
    showEntries(m_folder, listed);
    m_controls.appendMismatch(GetParam().Clicked, {}, {});
    pickMismatch(0);

    mismatchClickHandler(m_controls);

    EXPECT_EQ(m_controls.selectedFileName(), GetParam().SelectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Names, GermanNamesSelection, ::testing::Values(
    GermanSelectionCase{"Umlaut", u"ÄRGER"_qs, u"Ärger.drw.12"_qs},
    GermanSelectionCase{"BaseLetter", u"ARGER"_qs, u"arger.drw.5"_qs},
    GermanSelectionCase{"SharpS", u"MAßE"_qs, u"maße.drw.11"_qs},
    GermanSelectionCase{"DoubleS", u"MASSE"_qs, u"Masse.drw.10"_qs},
    GermanSelectionCase{"UmlautAmongBaseLetters", u"MÜLLER"_qs, u"müller.drw.10"_qs},
    GermanSelectionCase{"BaseLetterAmongUmlauts", u"MULLER"_qs, u"muller.drw.3"_qs},
    GermanSelectionCase{"LastOfTheFolder", u"ZAHN"_qs, u"zahn.drw"_qs}),
    rowLabel<GermanSelectionCase>);

} // namespace
} // namespace blattwart::test
