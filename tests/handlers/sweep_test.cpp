// SPDX-License-Identifier: MIT
#include "handlersfixture.h"

#include <handlers/handlers.h>
#include <tests/support/forwardingcontrols.h>
#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include <optional>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

const QString Before = QStringLiteral("vorher");

struct SweepCase {
    const char *Label;
    std::vector<Entry> Entries; // File1, in this order
    QStringList Mismatches;     // List1 afterwards
    QString Status;             // lblStatus afterwards; StrOut holds its leading count
    QString ModelName;          // Text1 afterwards; "vorher" before the sweep
};

void PrintTo(const SweepCase &row, std::ostream *out) { *out << row.Label; }

class SweepOutcome : public HandlersTest, public ::testing::WithParamInterface<SweepCase> {};

const SweepCase SweepCases[] = {
    // A drawing gone since the list was filled is counted, and named after the mismatches.
    {"DeletedEntryCountedAndListedAfterTheMismatches",
     {{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"},
      {u"Zapfen.drw"_qs, EntryKind::Missing, ""},
      {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"},
      {u"Zahn.drw"_qs, EntryKind::Drawing, "RAD"}},
     {u"ACHSE"_qs, u"ZAHN"_qs, u"Nicht gefunden: Zapfen.drw"_qs},
     u"4 files checked, 1 nicht gefunden"_qs, u"RAD"_qs},
    {"SingleDrawing", {{u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}}, {}, u"1 files checked"_qs,
     u"WELLE"_qs},
    {"EmptyFolder", {}, {}, u"0 files checked"_qs, Before},
    {"OnlyDeletedEntries",
     {{u"a.drw"_qs, EntryKind::Missing, ""}, {u"b.drw"_qs, EntryKind::Missing, ""}},
     {u"Nicht gefunden: a.drw"_qs, u"Nicht gefunden: b.drw"_qs},
     u"2 files checked, 2 nicht gefunden"_qs, Before},
    {"EveryDrawingMatches",
     {{u"a.drw"_qs, EntryKind::Drawing, "A"}, {u"b.drw.2"_qs, EntryKind::Drawing, "b"}},
     {}, u"2 files checked"_qs, u"B"_qs},
    {"DuplicateBaseNamesListedTwice",
     {{u"welle.drw.1"_qs, EntryKind::Drawing, "NABE"},
      {u"welle.drw.2"_qs, EntryKind::Drawing, "ACHSE"}},
     {u"WELLE"_qs, u"WELLE"_qs}, u"2 files checked"_qs, u"ACHSE"_qs},
    {"ListedInFileListOrder",
     {{u"zapfen.drw"_qs, EntryKind::Drawing, "X"}, {u"achse.drw"_qs, EntryKind::Drawing, "Y"}},
     {u"ZAPFEN"_qs, u"ACHSE"_qs}, u"2 files checked"_qs, u"Y"_qs},
    // Unreadable drawings count, are named after the mismatches, marked as what they are, and
    // leave Text1 as the last opened one left it.
    {"UnreadableCountedAndListedAfterTheMismatches",
     {{u"a.drw"_qs, EntryKind::Drawing, "B"},
      {u"b.drw"_qs, EntryKind::Folder, ""},
      {u"c.drw"_qs, EntryKind::Fifo, ""},
      {u"d.drw"_qs, EntryKind::Drawing, "E"}},
     {u"A"_qs, u"D"_qs, u"Nicht lesbar: b.drw"_qs, u"Nicht lesbar: c.drw"_qs},
     u"4 files checked, 2 nicht lesbar"_qs, u"E"_qs},
    {"OnlyUnreadable", {{u"b.drw"_qs, EntryKind::Folder, ""}}, {u"Nicht lesbar: b.drw"_qs},
     u"1 files checked, 1 nicht lesbar"_qs, Before},
    // The unreadable ones first, then those not found, each in the file list's order.
    {"UnreadableAndDeleted",
     {{u"a.drw"_qs, EntryKind::Missing, ""},
      {u"b.drw"_qs, EntryKind::Folder, ""},
      {u"c.drw"_qs, EntryKind::Drawing, "C"}},
     {u"Nicht lesbar: b.drw"_qs, u"Nicht gefunden: a.drw"_qs},
     u"3 files checked, 1 nicht lesbar, 1 nicht gefunden"_qs, u"C"_qs},
#ifndef Q_OS_WIN
    // A link that leads nowhere is there: unreadable, not gone.
    {"DanglingLinkUnreadable", {{u"teil.drw"_qs, EntryKind::DanglingLink, ""}},
     {u"Nicht lesbar: teil.drw"_qs}, u"1 files checked, 1 nicht lesbar"_qs, Before},
#endif
    // The full path is the base-name source: a dot-file is named after its folder.
    {"DotFileNamedAfterFolder", {{u".drw"_qs, EntryKind::Drawing, "NABE"}},
     {u"ZEICHNUNGEN"_qs + QDir::separator()}, u"1 files checked"_qs, u"NABE"_qs},
    {"DotFileBlankModelName", {{u".drw"_qs, EntryKind::Drawing, ""}},
     {u"ZEICHNUNGEN"_qs + QDir::separator()}, u"1 files checked"_qs, QString()},
};

TEST_P(SweepOutcome, ListsMismatchesAndCounts)
{
    const SweepCase &row = GetParam();
    showFolder(row.Entries);
    std::optional<Screen> oneAfterTheOther;
    // One check after the other, and many in flight: the same screen.
    for (const int checksInFlight : {1, 3, sweepChecksInFlight()}) {
        SCOPED_TRACE(checksInFlight);
        m_controls.setModelName(Before);
        m_controls.setStatus(QString());

        sweepHandler(m_controls, NativePathStyle, checksInFlight);

        const Screen after = screen();
        EXPECT_EQ(after.Mismatches, row.Mismatches);
        EXPECT_EQ(after.Status, row.Status);
        EXPECT_EQ(after.Counter, QString::number(row.Entries.size()));
        EXPECT_EQ(after.ModelName, row.ModelName);
        EXPECT_TRUE(after.ListShown);
        EXPECT_TRUE(after.CaptionShown);
        if (oneAfterTheOther)
            EXPECT_EQ(after, *oneAfterTheOther);
        else
            oneAfterTheOther = after;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, SweepOutcome, ::testing::ValuesIn(SweepCases), rowLabel<SweepCase>);

// Each listed entry carries the drawing's file name and the model name read from it.
TEST_F(HandlersTest, SweepGivesEachMismatchItsDrawingAndModelName)
{
    showFolder({{u"Achse.drw"_qs, EntryKind::Drawing, "nabe"},
                {u"part1.drw.10"_qs, EntryKind::Drawing, "PART2"},
                {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}});

    sweepHandler(m_controls);

    EXPECT_EQ(m_controls.mismatches(), (QStringList{u"ACHSE"_qs, u"PART1"_qs}));
    const QList<std::pair<QString, QString>> details{{u"Achse.drw"_qs, u"NABE"_qs},
                                                     {u"part1.drw.10"_qs, u"PART2"_qs}};
    EXPECT_EQ(m_controls.mismatchDetails(), details);
}

// What the sweep changes on screen, and only that: the list of an earlier sweep is replaced, the
// caption and the list are shown, the counter and the status line hold the count, the
// model-name box the last drawing opened; the lists of folders and files and the file list's
// selection stay as they were. The same with one check after the other and with many in flight.
TEST_F(HandlersTest, SweepChangesOnlyListCounterStatusAndModelName)
{
    showFolder({{u"a.drw"_qs, EntryKind::Drawing, "NABE"},
                {u"b.drw"_qs, EntryKind::Missing, ""},
                {u"c.drw"_qs, EntryKind::Drawing, "C"}});
    for (const int checksInFlight : {1, 8}) {
        SCOPED_TRACE(checksInFlight);
        m_controls.clearMismatches();
        m_controls.appendMismatch(u"ALT"_qs, u"alt.drw"_qs, u"X"_qs); // from an earlier sweep
        m_controls.setModelName(Before);
        m_controls.setStatus(u"Status"_qs);
        m_controls.selectFile(1);
        const QString folder = m_controls.dirPath();
        const QStringList files = m_controls.fileEntries();
        Screen expected = screen();
        expected.Mismatches = QStringList{u"A"_qs, u"Nicht gefunden: b.drw"_qs};
        expected.Counter = u"3"_qs;
        expected.Status = u"3 files checked, 1 nicht gefunden"_qs;
        expected.ModelName = u"C"_qs;
        expected.ListShown = true;
        expected.CaptionShown = true;

        sweepHandler(m_controls, NativePathStyle, checksInFlight);

        EXPECT_EQ(screen(), expected);
        EXPECT_EQ(m_controls.dirPath(), folder);
        EXPECT_EQ(m_controls.fileEntries(), files);
    }
}

// The hidden counter label holds the count that the status line begins with.
TEST_F(HandlersTest, SweepCounterHoldsTheCountTheStatusLineShows)
{
    showFolder({{u"a.drw"_qs, EntryKind::Missing, ""}, {u"b.drw"_qs, EntryKind::Missing, ""}});

    sweepHandler(m_controls);

    EXPECT_EQ(screen().Counter, u"2"_qs);
    EXPECT_EQ(screen().Status, u"2 files checked, 2 nicht gefunden"_qs);
}

TEST_F(HandlersTest, SecondSweepClearsTheList)
{
    showFolder({{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"}});
    sweepHandler(m_controls);
    ASSERT_EQ(screen().Mismatches, QStringList{u"ACHSE"_qs});

    const QString other = m_temporary.path() + u"/Andere"_qs;
    ASSERT_TRUE(QDir().mkpath(other));
    createEntries(other, {{u"Welle.drw"_qs, EntryKind::Drawing, "NABE"},
                          {u"Zapfen.drw"_qs, EntryKind::Drawing, "ZAPFEN"}});
    showEntries(other, {u"Welle.drw"_qs, u"Zapfen.drw"_qs});
    sweepHandler(m_controls);

    EXPECT_EQ(screen().Mismatches, QStringList{u"WELLE"_qs});
    EXPECT_EQ(screen().Status, u"2 files checked"_qs);
}

TEST_F(HandlersTest, SecondSweepInSameFolderListsOnce)
{
    showFolder({{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"}});
    sweepHandler(m_controls);
    sweepHandler(m_controls);

    EXPECT_EQ(screen().Mismatches, QStringList{u"ACHSE"_qs});
}

// With the window's wiring: opening another folder refills the file list but keeps List1, and
// a click on a listed name then looks for it among the new folder's drawings.
TEST_F(HandlersTest, ListKeptAfterFolderChange)
{
    createEntries(m_folder, {{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"}});
    const QString other = m_temporary.path() + u"/Andere"_qs;
    ASSERT_TRUE(QDir().mkpath(other));
    createEntries(other, {{u"achse.drw.2"_qs, EntryKind::Drawing, "ACHSE"},
                          {u"achse.drw.10"_qs, EntryKind::Drawing, "ACHSE"},
                          {u"welle.drw"_qs, EntryKind::Drawing, "WELLE"}});
    m_controls.setFileFolder(m_folder);
    m_controls.runHandlers();
    m_controls.userPressesSweep();
    const Screen afterSweep = screen();
    ASSERT_EQ(afterSweep.Mismatches, QStringList{u"ACHSE"_qs});

    m_controls.userOpensFolder(other);
    ASSERT_EQ(m_controls.fileEntries(),
              (QStringList{u"achse.drw.2"_qs, u"achse.drw.10"_qs, u"welle.drw"_qs}));
    EXPECT_EQ(screen().Mismatches, afterSweep.Mismatches);
    EXPECT_TRUE(screen().ListShown);
    EXPECT_EQ(screen().Status, afterSweep.Status);

    m_controls.userClicksMismatch(0);
    EXPECT_EQ(screen().SelectedFile, u"achse.drw.10"_qs);
    EXPECT_EQ(screen().Status, afterSweep.Status); // selecting from code checks nothing
}

// Windows rules on real files: a folder literally named "C:\Zeichnungen", its drawings files
// named "C:\Zeichnungen\<name>" beside it. The dot-file's base name ends in "\".
TEST_F(HandlersTest, SweepWindowsStyleNamesDotFileAfterFolder)
{
    const QString folder = windowsStyleFolder();
    writeDrawing(folder + u"\\.drw"_qs, "NABE");
    writeDrawing(folder + u"\\Welle.drw"_qs, "ACHSE");
    showEntries(folder, {u".drw"_qs, u"Welle.drw"_qs});

    sweepHandler(m_controls, PathStyle::Windows);

    EXPECT_EQ(screen().Mismatches, (QStringList{u"ZEICHNUNGEN\\"_qs, u"WELLE"_qs}));
    EXPECT_EQ(screen().ModelName, u"ACHSE"_qs);
}

// More entries than a 16-bit counter holds: the last one must still be checked and counted.
TEST_F(HandlersTest, SweepCountsBeyondSixteenBits)
{
    constexpr int Count = 40000;
    QStringList names;
    names.reserve(Count);
    for (int index = 0; index < Count - 1; ++index)
        names.append(u"fehlt%1.drw"_qs.arg(index));
    names.append(u"zuletzt.drw"_qs);
    writeDrawing(m_folder + u"/zuletzt.drw"_qs, "NABE");
    showEntries(m_folder, names);

    for (const int checksInFlight : {1, sweepChecksInFlight()}) {
        SCOPED_TRACE(checksInFlight);
        sweepHandler(m_controls, NativePathStyle, checksInFlight);

        EXPECT_EQ(screen().Status, u"40000 files checked, 39999 nicht gefunden"_qs);
        EXPECT_EQ(screen().Counter, u"40000"_qs);
        ASSERT_EQ(screen().Mismatches.size(), Count);
        EXPECT_EQ(screen().Mismatches.first(), u"ZULETZT"_qs);
        EXPECT_EQ(screen().Mismatches.last(), u"Nicht gefunden: fehlt39998.drw"_qs);
        EXPECT_EQ(screen().ModelName, u"NABE"_qs);
    }
}

// Controls that delete a drawing when the sweep reads its entry: it vanishes while the checks
// of the entries before it are in flight, before its own check starts.
class VanishingControls final : public ForwardingControls {
public:
    VanishingControls(Controls &inner, QString folder, QSet<int> vanishing)
        : ForwardingControls(inner), m_folder(std::move(folder)), m_vanishing(std::move(vanishing))
    {
    }
    QString fileEntry(int index) const override
    {
        const QString name = ForwardingControls::fileEntry(index);
        if (m_vanishing.contains(index))
            QFile::remove(m_folder + u'/' + name);
        return name;
    }

private:
    QString m_folder;
    QSet<int> m_vanishing;
};

TEST_F(HandlersTest, DrawingVanishingWhileChecksAreInFlightIsNamedAsNotFound)
{
    std::vector<Entry> entries;
    for (int index = 0; index < 300; ++index) {
        const QString base = u"d%1"_qs.arg(index, 3, 10, QLatin1Char('0'));
        entries.push_back({base + u".drw"_qs, EntryKind::Drawing,
                           index % 2 == 0 ? QByteArray("NABE") : base.toUpper().toLatin1()});
    }
    // The last one that vanishes is the last in the list: the model-name box keeps the one before.
    const QSet<int> vanishing{0, 1, 150, 298, 299};
    std::optional<Screen> oneAfterTheOther;
    for (const int checksInFlight : {1, sweepChecksInFlight()}) {
        SCOPED_TRACE(checksInFlight);
        showFolder(entries);
        VanishingControls controls(m_controls, m_folder, vanishing);

        sweepHandler(controls, NativePathStyle, checksInFlight);

        const Screen after = screen();
        EXPECT_EQ(after.Status, u"300 files checked, 5 nicht gefunden"_qs); // gone, not unreadable
        QStringList expected;
        for (int index = 0; index < 300; index += 2)
            if (!vanishing.contains(index))
                expected.append(u"D%1"_qs.arg(index, 3, 10, QLatin1Char('0')));
        for (const int index : {0, 1, 150, 298, 299})
            expected.append(u"Nicht gefunden: d%1.drw"_qs.arg(index, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(after.Mismatches, expected);
        EXPECT_EQ(after.ModelName, u"D297"_qs);
        if (oneAfterTheOther)
            EXPECT_EQ(after, *oneAfterTheOther);
        else
            oneAfterTheOther = after;
    }
}

// Each drawing not read carries its file-list entry and the reason, which its tooltip shows.
TEST_F(HandlersTest, SweepGivesEachDrawingNotReadItsEntryAndReason)
{
    std::vector<Entry> entries{{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"},
                               {u"Lager.drw"_qs, EntryKind::Folder, ""},
                               {u"Welle.drw"_qs, EntryKind::Missing, ""}};
#ifndef Q_OS_WIN
    entries.push_back({u"Zahn.drw"_qs, EntryKind::DanglingLink, ""});
#endif
    showFolder(entries);

    sweepHandler(m_controls);

    QList<std::pair<QString, QString>> details{{u"Achse.drw"_qs, u"NABE"_qs},
                                               {u"Lager.drw"_qs, QString()}};
#ifndef Q_OS_WIN
    details.append({u"Zahn.drw"_qs, QString()});
#endif
    details.append({u"Welle.drw"_qs, QString()});
    EXPECT_EQ(m_controls.mismatchDetails(), details);
    const QStringList reasons = m_controls.mismatchReasons();
    ASSERT_EQ(reasons.size(), details.size());
    EXPECT_EQ(reasons.first(), QString()); // the mismatch
    for (qsizetype index = 1; index < reasons.size(); ++index)
        EXPECT_FALSE(reasons.at(index).isEmpty()) << index;
#ifndef Q_OS_WIN
    EXPECT_EQ(reasons, (QStringList{QString(), u"Is a directory"_qs,
                                    u"Verknüpfung ohne Ziel (No such file or directory)"_qs,
                                    u"No such file or directory"_qs}));
#endif
}

// The folder itself is gone (deleted, its volume unmounted): that is what the user is told,
// not a count of drawings that seem to have been checked.
TEST_F(HandlersTest, SweepOfAFolderThatIsGoneSaysSo)
{
    const QString gone = m_temporary.path() + u"/Weg"_qs;
    ASSERT_TRUE(QDir().mkpath(gone));
    createEntries(gone, {{u"Achse.drw"_qs, EntryKind::Drawing, "NABE"},
                         {u"Welle.drw"_qs, EntryKind::Drawing, "WELLE"}});
    for (const QStringList &listed : {QStringList{u"Achse.drw"_qs, u"Welle.drw"_qs}, QStringList{}}) {
        SCOPED_TRACE(listed.size());
        showEntries(gone, listed);
        m_controls.appendMismatch(u"ALT"_qs, u"alt.drw"_qs, u"X"_qs); // from an earlier sweep
        ASSERT_TRUE(QDir(gone).removeRecursively());

        sweepHandler(m_controls);

        EXPECT_EQ(screen().Status, u"Verzeichnis nicht lesbar !"_qs);
        EXPECT_TRUE(screen().Mismatches.isEmpty());
        EXPECT_EQ(screen().Counter, QString::number(listed.size()));
    }
}

#ifndef Q_OS_WIN
// 17 levels of 250-byte names below the temporary folder: the drawings' whole paths pass the
// 4,096 bytes the system takes. A click and the sweep read them relative to their folder, as
// blattwart-check does; the chain is made and removed one level at a time.
class DeepFolder : public HandlersTest {
protected:
    void SetUp() override
    {
        HandlersTest::SetUp();
        int fd = ::open(QFile::encodeName(m_temporary.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        m_deep = m_temporary.path();
        for (int level = 0; level < Levels && fd >= 0; ++level) {
            const int next = ::mkdirat(fd, Name.constData(), 0755) == 0
                ? ::openat(fd, Name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(fd);
            fd = next;
            m_deep += QLatin1Char('/') + QString::fromLatin1(Name);
        }
        ASSERT_GE(fd, 0);
        for (const auto &[name, model] : {std::pair{"welle.drw", "WELLE"}, std::pair{"achse.drw", "NABE"}}) {
            const QByteArray bytes = drawingBytes(model);
            const int file = ::openat(fd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(file, 0);
            EXPECT_EQ(::write(file, bytes.constData(), std::size_t(bytes.size())), bytes.size());
            ::close(file);
        }
        EXPECT_EQ(::symlinkat("nirgends.drw", fd, "zahn.drw"), 0);
        ::close(fd);
        ASSERT_GT(QFile::encodeName(m_deep).size(), 4096);
    }
    void TearDown() override
    {
        int fd = ::open(QFile::encodeName(m_deep.left(m_temporary.path().size())).constData(), O_RDONLY | O_DIRECTORY);
        std::vector<int> levels;
        for (int level = 0; level < Levels && fd >= 0; ++level) {
            levels.push_back(fd);
            fd = ::openat(fd, Name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (fd >= 0) {
            ::unlinkat(fd, "welle.drw", 0);
            ::unlinkat(fd, "achse.drw", 0);
            ::unlinkat(fd, "zahn.drw", 0);
            ::close(fd);
        }
        for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
            ::unlinkat(*it, Name.constData(), AT_REMOVEDIR);
            ::close(*it);
        }
    }

    static constexpr int Levels = 17;
    const QByteArray Name = QByteArray(250, 'x');
    QString m_deep;
};

TEST_F(DeepFolder, AClickAndTheSweepReadADrawingWhosePathPassesWhatTheSystemTakes)
{
    showEntries(m_deep, {u"achse.drw"_qs, u"welle.drw"_qs});
    m_controls.selectFile(1);
    fileClickHandler(m_controls);
    EXPECT_EQ(m_controls.status(), QString::fromUtf16(MatchText));
    EXPECT_EQ(m_controls.modelName(), u"WELLE"_qs);

    sweepHandler(m_controls);
    EXPECT_EQ(m_controls.mismatches(), QStringList{u"ACHSE"_qs});
    const QList<std::pair<QString, QString>> details{{u"achse.drw"_qs, u"NABE"_qs}};
    EXPECT_EQ(m_controls.mismatchDetails(), details);
    EXPECT_EQ(m_controls.status(), u"2 files checked"_qs); // none unreadable
}

// A link there that leads nowhere is there but cannot be read, for a click and for the sweep.
TEST_F(DeepFolder, ALinkThatLeadsNowhereThereIsNotReadable)
{
    showEntries(m_deep, {u"welle.drw"_qs, u"zahn.drw"_qs});
    m_controls.selectFile(1);
    fileClickHandler(m_controls);
    EXPECT_EQ(m_controls.status(), QString::fromUtf16(DrawingUnreadableText));

    sweepHandler(m_controls);
    EXPECT_EQ(m_controls.mismatches(), QStringList{u"Nicht lesbar: zahn.drw"_qs});
    EXPECT_EQ(m_controls.mismatchReasons(), QStringList{u"Verknüpfung ohne Ziel (No such file or directory)"_qs});
    EXPECT_EQ(m_controls.status(), u"2 files checked, 1 nicht lesbar"_qs);
}
#endif

} // namespace
} // namespace blattwart::test
