// SPDX-License-Identifier: MIT
#include <engine/filenames.h>
#include <engine/folderlisting.h>

#include <tests/support/listingrules.h>
#include <tests/support/testfiles.h>

#include <QDir>
#include <QHash>
#include <QFile>
#include <QTemporaryDir>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace blattwart;

namespace {

// Checks which names count as drawings and what a folder's listing reports. A table of names
// drives the pattern check; the other tests share a fixture that fills a fresh temporary folder
// before each of them. Expected drawings, subfolders and entries leading nowhere come from the
// shared listing rules, and the listing by path, the listing of an open folder and the question
// about a single path are all held against them. Further tests tell a missing folder from a
// refused one and follow unusual names through the compact list and back.
struct PatternRow {
    const char16_t *name;
    bool matches;
};

// GoogleTest finds this overload by the row's type; without it a failing row would be shown as raw
// bytes, pointer included.
void PrintTo(const PatternRow &row, std::ostream *os)
{
    ::PrintTo(QString::fromUtf16(row.name), os);
    *os << (row.matches ? " matches" : " does not match");
}

class DrawingPattern : public testing::TestWithParam<PatternRow> {};

TEST_P(DrawingPattern, NeedsDotDrwAnywhereInAnyCase)
{
    EXPECT_EQ(matchesDrawingPattern(QString::fromUtf16(GetParam().name)), GetParam().matches);
}

// The pattern is looked for anywhere, so "part.drwx" and "a.drw.bak" match, while "partdrw" lacks
// the dot and "part.d rw" is broken by a space.
INSTANTIATE_TEST_SUITE_P(Names, DrawingPattern, testing::Values(
    PatternRow{u"part.drw", true},
    PatternRow{u"part.DRW", true},
    PatternRow{u"part.Drw.12", true},
    PatternRow{u"part.drwx", true},
    PatternRow{u".drw", true},
    PatternRow{u"a.drw.bak", true},
    PatternRow{u"part.dr", false},
    PatternRow{u"partdrw", false},
    PatternRow{u"part.d rw", false},
    PatternRow{u"part.prt", false},
    PatternRow{u"", false}));

// A folder with every kind of entry the listing must tell apart (tests/support/listingrules.h).
class FolderOfEveryKind : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without its folder.
        ASSERT_TRUE(m_dir.isValid());
        test::makeFolderOfEveryKind(m_dir.path());
    }

    // Only joins the name to the folder, so it also serves for entries that are not there, such as
    // "missing".
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Each test has its own fixture object, so entries a test adds are gone with its folder and
    // never reach another test.
    QTemporaryDir m_dir;
};

TEST_F(FolderOfEveryKind, ListsTheVisibleDrawingsAndTheSubfoldersAskedForInNaturalOrder)
{
    const test::ListingRules expected = test::listingRules();
    // Only the subfolders differ between the rows; the drawings and the entries leading nowhere
    // must not depend on that choice.
    const struct {
        const char *label;
        Subfolders subfolders;
        QStringList expected;
    } rows[] = {
        {"no subfolders", Subfolders::None, {}},
        {"own subfolders", Subfolders::Own, expected.ownSubfolders},
        {"subfolders through links", Subfolders::ThroughLinks, expected.subfoldersThroughLinks},
    };
    QString error;
    // Opened once and listed in each of the three rows, so a listing must leave the open folder
    // fit to be listed again from its start.
    const std::unique_ptr<OpenFolder> open = OpenFolder::open(m_dir.path(), error);
    ASSERT_TRUE(open) << error.toStdString();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        // By its path and held open: the same listing.
        for (const FolderListing &listing : {listFolder(m_dir.path(), row.subfolders), listFolder(*open, row.subfolders)}) {
            EXPECT_EQ(listing.drawings.toList(), expected.drawings);
            EXPECT_EQ(listing.leadingNowhere, expected.leadingNowhere);
            EXPECT_EQ(listing.subfolders, row.expected);
            EXPECT_TRUE(listing.readable);
        }
    }
}

// One entry asked by its path (as the window asks a drawing that its check found missing) gets
// the verdict the listing gives it: every entry of the folder, drawing or not, and what is not there.
TEST_F(FolderOfEveryKind, AnEntryAskedByItsPathLeadsNowhereJustWhereTheListingSaysSo)
{
    const test::ListingRules expected = test::listingRules();
    // Hidden brings in the dot names, and System the broken links on Unix, which entryList would
    // otherwise leave out.
    QStringList names = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    ASSERT_GT(names.size(), expected.drawings.size());
    names << QStringLiteral("fehlt.drw") << QStringLiteral("fehlt/teil.drw");
    for (const QString &name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        // A name without an entry in leadingNowhere gives an empty string from value(), so the
        // reason must then be empty too.
        EXPECT_EQ(leadsNowhereReason(QDir::toNativeSeparators(m_dir.filePath(name))), expected.leadingNowhere.value(name));
    }
    EXPECT_EQ(leadsNowhereReason(QString()), QString());
}

// Missing and not a folder: nothing to read.
TEST_F(FolderOfEveryKind, TellsAFolderThatCannotBeReadFromOneThatIsNotThere)
{
    const struct {
        const char *label;
        QString folder;
        bool listsDrawings;
    } rows[] = {
        {"folder", m_dir.path(), true},
        {"missing", path("missing"), false},
        {"file", path("Achse.drw"), false},
        {"empty text", QString(), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        const FolderListing listing = listFolder(row.folder, Subfolders::ThroughLinks);
        EXPECT_EQ(!listing.drawings.isEmpty(), row.listsDrawings);
        EXPECT_EQ(!listing.subfolders.isEmpty(), row.listsDrawings);
        // True in every row, even for a missing folder, a file or an empty path: an unreadable
        // listing means a refusal, not an absence.
        EXPECT_TRUE(listing.readable);
    }
}

// There but refused: cannot be read. On POSIX the folder's mode refuses an unprivileged user;
// on Windows another program holds the folder open without sharing it.
TEST_F(FolderOfEveryKind, AFolderThatRefusesItsListingCannotBeRead)
{
    const QString locked = path("gesperrt");
    ASSERT_TRUE(QDir().mkdir(locked));
    // Written before access is refused, so that an empty list later comes from the refusal and not
    // from an empty folder.
    test::writeFile(locked + QStringLiteral("/part.drw"), "x");
    FolderListing listing;
#ifdef Q_OS_WIN
    {
        const test::LockedFile holder(locked);
        ASSERT_TRUE(holder.isLocked());
        listing = listFolder(locked);
    }
#else
    // QTemporaryDir creates its folder for the owner alone. Unless others may pass through it, the
    // unprivileged user would already be stopped here and not at the locked folder.
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    {
        // Mode 0 does not hold back root, hence the change of user. The block ends before the mode
        // is restored, which takes the folder's owner or root.
        const test::ActingUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.ok());
        listing = listFolder(locked, Subfolders::ThroughLinks);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755); // so that the folder can be removed
#endif
    EXPECT_TRUE(listing.drawings.isEmpty());
    EXPECT_FALSE(listing.readable);
}

TEST_F(FolderOfEveryKind, KeepsNamesThatAreNotAscii)
{
    const QString name = QString::fromUtf16(u"\u00e4rger.drw");
    test::writeFile(m_dir.filePath(name), "x");
    EXPECT_TRUE(listFolder(m_dir.path()).drawings.toList().contains(name));
}

// The compact names give back each name as it was put in, bytes and all, in their order.
TEST_F(FolderOfEveryKind, CompactNamesKeepEachNameExactly)
{
    test::writeFile(m_dir.filePath(QString::fromUtf16(u"\u00e4rger.drw")), "x");
#ifndef Q_OS_WIN
    // The single byte 0xFC is not valid UTF-8, so this name shows whether bytes survive the way
    // through QString. Windows names are UTF-16 and cannot hold it.
    test::writeFile(nameFromBytes(QByteArray(QFile::encodeName(m_dir.path()) + "/M\xfcller.drw")), "x");
#endif
    const DrawingNames listed = listFolder(m_dir.path()).drawings;
    const QStringList plain = listed.toList();
    // The loop below indexes both compact lists up to the plain list's size, so a differing size
    // must stop the test first.
    ASSERT_EQ(listed.size(), plain.size());
    const DrawingNames copied(plain);
    ASSERT_EQ(copied.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(nameToBytes(copied.at(i)), nameToBytes(listed.at(i))) << i;

    DrawingNames kept(plain);
    // The same condition is applied to a plain QStringList, so the names left must agree in
    // content and order.
    kept.removeIf([](const QString &name) { return name.startsWith(QLatin1String("part")); });
    QStringList expected = plain;
    expected.removeIf([](const QString &name) { return name.startsWith(QLatin1String("part")); });
    EXPECT_EQ(kept.toList(), expected);
    EXPECT_TRUE(listFolder(path("missing")).drawings.isEmpty());
}

} // namespace
