// SPDX-License-Identifier: MIT
#include "handlersfixture.h"

#include <handlers/handlers.h>
#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>

namespace blattwart::test {
namespace {

const QString MatchText = QString::fromUtf16(blattwart::MatchText);
const QString MismatchText = QString::fromUtf16(blattwart::MismatchText);
const QString UnreadableText = QString::fromUtf16(DrawingUnreadableText);
const QString Before = QStringLiteral("vorher");

struct FileCheckCase {
    const char *Label;
    Entry Clicked;
    QString ModelName; // Text1 afterwards
    QString Status;    // lblStatus afterwards
};

void PrintTo(const FileCheckCase &row, std::ostream *out) { *out << row.Label; }

class FileCheckVerdict : public HandlersTest, public ::testing::WithParamInterface<FileCheckCase> {};

// Text1 and lblStatus before the click hold "vorher" and "Status".
const FileCheckCase FileCheckCases[] = {
    {"Match", {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}, u"WELLE"_qs, MatchText},
    {"Mismatch", {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE2"}, u"WELLE2"_qs, MismatchText},
    {"LowerCaseModelName", {u"Welle.drw"_qs, EntryKind::Drawing, "welle"}, u"WELLE"_qs, MatchText},
    {"VersionedName", {u"welle.drw.12"_qs, EntryKind::Drawing, "WELLE"}, u"WELLE"_qs, MatchText},
    // Nothing of the drawing shown before stays on screen.
    {"DeletedClearsScreen", {u"Welle.drw"_qs, EntryKind::Missing, ""}, QString(), QString()},
    {"FolderUnreadable", {u"Welle.drw"_qs, EntryKind::Folder, ""}, QString(), UnreadableText},
    {"FifoUnreadable", {u"Welle.drw"_qs, EntryKind::Fifo, ""}, QString(), UnreadableText},
#ifndef Q_OS_WIN
    // The link is there, what it leads to is not (an archive not mounted).
    {"DanglingLinkUnreadable", {u"Welle.drw"_qs, EntryKind::DanglingLink, ""}, QString(), UnreadableText},
#endif
    // A dot-file's base name comes from the bare file name and is empty, so only character 725
    // is read: "N" of NABE, and a blank there matches.
    {"DotFileEmptyBaseName", {u".drw"_qs, EntryKind::Drawing, "NABE"}, u"N"_qs, MismatchText},
    {"DotFileBlankMatches", {u".drw"_qs, EntryKind::Drawing, ""}, QString(), MatchText},
};

TEST_P(FileCheckVerdict, ShowsCandidateAndVerdict)
{
    const FileCheckCase &row = GetParam();
    showFolder({row.Clicked, {u"Zapfen.drw"_qs, EntryKind::Drawing, "ZAPFEN"}});
    m_controls.setModelName(Before);
    m_controls.selectFile(0);
    Screen expected = screen();
    expected.ModelName = row.ModelName;
    expected.Status = row.Status;

    fileClickHandler(m_controls);

    EXPECT_EQ(screen(), expected);
}

INSTANTIATE_TEST_SUITE_P(Verdicts, FileCheckVerdict, ::testing::ValuesIn(FileCheckCases), rowLabel<FileCheckCase>);

// The click changes the model-name box and the status line and nothing else: not the folder,
// the file list or its selection, nor what an earlier sweep left in the list, its caption and
// the counter.
TEST_F(HandlersTest, FileCheckChangesOnlyModelNameAndStatus)
{
    showFolder({{u"Welle.drw"_qs, EntryKind::Drawing, "NABE"}});
    m_controls.appendMismatch(u"ALT"_qs, u"alt.drw"_qs, u"X"_qs);
    m_controls.showMismatchCaption();
    m_controls.showMismatchList();
    m_controls.setCounter(u"7"_qs);
    m_controls.setModelName(Before);
    m_controls.selectFile(0);
    const QString folder = m_controls.dirPath();
    const QStringList files = m_controls.fileEntries();
    Screen expected = screen();
    expected.ModelName = u"NABE"_qs;
    expected.Status = MismatchText;

    fileClickHandler(m_controls);

    EXPECT_EQ(screen(), expected);
    EXPECT_EQ(m_controls.dirPath(), folder);
    EXPECT_EQ(m_controls.fileEntries(), files);
}

TEST_F(HandlersTest, FileCheckAfterSweepKeepsListCaptionAndCounter)
{
    showFolder({{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"},
                {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}});
    sweepHandler(m_controls);
    m_controls.selectFile(1);
    Screen expected = screen();
    ASSERT_EQ(expected.Mismatches, QStringList{u"ACHSE"_qs});
    ASSERT_EQ(expected.Status, u"2 files checked"_qs);
    expected.ModelName = u"WELLE"_qs;
    expected.Status = MatchText;

    fileClickHandler(m_controls);

    EXPECT_EQ(screen(), expected);
}

TEST_F(HandlersTest, FileCheckBeforeAnySweepShowsNoList)
{
    showFolder({{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"}});
    m_controls.selectFile(0);

    fileClickHandler(m_controls);

    const Screen after = screen();
    EXPECT_EQ(after.Status, MismatchText);
    EXPECT_FALSE(after.ListShown);
    EXPECT_FALSE(after.CaptionShown);
    EXPECT_TRUE(after.Mismatches.isEmpty());
    EXPECT_EQ(after.Counter, u"Counter"_qs);
}

TEST_F(HandlersTest, FileCheckReadsTheDrawingAfreshEachClick)
{
    showFolder({{u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}});
    m_controls.selectFile(0);
    fileClickHandler(m_controls);
    ASSERT_EQ(screen().Status, MatchText);

    writeDrawing(m_folder + u"/Welle.drw"_qs, "NABE");
    fileClickHandler(m_controls);

    EXPECT_EQ(screen().ModelName, u"NABE"_qs);
    EXPECT_EQ(screen().Status, MismatchText);
}

// No selected entry names no drawing; checking the folder's own path would call it unreadable.
TEST_F(HandlersTest, FileCheckWithoutSelectionChangesNothing)
{
    showFolder({{u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}});
    m_controls.setModelName(Before);
    const Screen before = screen();
    ASSERT_TRUE(before.SelectedFile.isEmpty());

    fileClickHandler(m_controls);

    EXPECT_EQ(screen(), before);
}

// On POSIX a folder literally named "C:\Zeichnungen" lets the Windows rules reach real files: the path
// joins with "\", and the bare name ".drw" still gives the empty base name.
TEST_F(HandlersTest, FileCheckWindowsStyleJoinsWithBackslash)
{
    const QString folder = windowsStyleFolder();
    writeDrawing(folder + u"\\.drw"_qs, "NABE");
    showEntries(folder, {u".drw"_qs});
    m_controls.selectFile(0);

    fileClickHandler(m_controls, PathStyle::Windows);

    EXPECT_EQ(screen().ModelName, u"N"_qs);
    EXPECT_EQ(screen().Status, MismatchText);
}

} // namespace
} // namespace blattwart::test
