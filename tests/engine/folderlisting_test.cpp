// SPDX-License-Identifier: MIT
#include <engine/filenames.h>
#include <engine/folderlisting.h>

#include <tests/support/testfiles.h>

#include <QDir>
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

struct PatternRow {
    const char16_t *name;
    bool matches;
};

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

// A folder with every kind of entry the listings must tell apart.
class FolderListing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : {"part.drw.10", "part.drw.2", "bolzen.DRW", "Achse.drw", "UPPER.Drw",
                                 "readme.txt", "Achse.prt", "9", "10"})
            test::writeFile(path(name), "x");
        for (const char *name : {"x.drw", "Beta", "alpha", "20", "3"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QLatin1String(name)));
#ifdef Q_OS_WIN
        // Hidden and system entries, files and folders: the file manager does not show them.
        for (const char *name : {"versteckt.drw", "system.drw", "both.drw"})
            test::writeFile(path(name), "x");
        for (const char *name : {"Versteckt", "System"})
            ASSERT_TRUE(QDir(m_dir.path()).mkdir(QLatin1String(name)));
        setAttributes("versteckt.drw", FILE_ATTRIBUTE_HIDDEN);
        setAttributes("system.drw", FILE_ATTRIBUTE_SYSTEM);
        setAttributes("both.drw", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
        setAttributes("Versteckt", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
        setAttributes("System", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
#else
        test::writeFile(path(".hidden.drw"), "x");
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral(".git")));
        ASSERT_EQ(::mkfifo(native("y.drw").constData(), 0644), 0);
        ASSERT_EQ(::symlink("Achse.drw", native("link.drw").constData()), 0);
        ASSERT_EQ(::symlink("nowhere.drw", native("dangling.drw").constData()), 0);
        ASSERT_EQ(::symlink("x.drw", native("folderlink.drw").constData()), 0);
        ASSERT_EQ(::symlink("y.drw", native("fifolink.drw").constData()), 0);
        ASSERT_EQ(::symlink("alpha", native("alphalink").constData()), 0);
        ASSERT_EQ(::symlink("gone", native("gonelink").constData()), 0);
#endif
    }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
#ifdef Q_OS_WIN
    void setAttributes(const char *name, DWORD attributes)
    {
        const QString native = QDir::toNativeSeparators(path(name));
        ASSERT_TRUE(SetFileAttributesW(reinterpret_cast<LPCWSTR>(native.utf16()), attributes)) << name;
    }
#else
    QByteArray native(const char *name) const { return QFile::encodeName(path(name)); }
#endif

    QTemporaryDir m_dir;
};

// What the folder above lists, in natural order. On Windows the hidden and the system
// attribute hide an entry. On POSIX a leading dot hides it, and a link named as a drawing is
// listed whatever it leads to, so that a click or a check reports the one that cannot be read
// (dangling, to a FIFO, to a folder) instead of passing it over; a FIFO or a folder of its own
// is no drawing.
struct ExpectedListing {
    QStringList drawings;
    QStringList subfoldersWithLinks;
    QStringList subfoldersWithoutLinks;
};

ExpectedListing expectedListing()
{
#ifdef Q_OS_WIN
    return {{"Achse.drw", "bolzen.DRW", "part.drw.2", "part.drw.10", "UPPER.Drw"},
            {"3", "20", "alpha", "Beta", "x.drw"},
            {"3", "20", "alpha", "Beta", "x.drw"}};
#else
    return {{"Achse.drw", "bolzen.DRW", "dangling.drw", "fifolink.drw", "folderlink.drw", "link.drw",
             "part.drw.2", "part.drw.10", "UPPER.Drw"},
            {"3", "20", "alpha", "alphalink", "Beta", "folderlink.drw", "x.drw"},
            {"3", "20", "alpha", "Beta", "x.drw"}};
#endif
}

TEST_F(FolderListing, ListsTheVisibleDrawingsAndSubfoldersInNaturalOrder)
{
    const ExpectedListing expected = expectedListing();
    const struct {
        const char *label;
        QStringList listed;
        const QStringList &expected;
    } rows[] = {
        {"drawings", listDrawings(m_dir.path()), expected.drawings},
        {"subfolders, following links", listSubfolders(m_dir.path(), true), expected.subfoldersWithLinks},
        {"subfolders, not following links", listSubfolders(m_dir.path(), false),
         expected.subfoldersWithoutLinks},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.listed, row.expected);
    }
}

// One pass gives both listings, each as its own listing gives it.
TEST_F(FolderListing, OnePassGivesTheDrawingsAndTheSubfolders)
{
    const ExpectedListing expected = expectedListing();
    for (const bool followLinks : {true, false}) {
        SCOPED_TRACE(followLinks ? "following links" : "not following links");
        const ListedFolder contents = listFolder(m_dir.path(), followLinks);
        EXPECT_EQ(contents.drawings, expected.drawings);
        EXPECT_EQ(contents.subfolders, followLinks ? expected.subfoldersWithLinks : expected.subfoldersWithoutLinks);
        EXPECT_TRUE(contents.readable);
    }
    const ListedFolder missing = listFolder(path("missing"));
    EXPECT_TRUE(missing.drawings.isEmpty());
    EXPECT_TRUE(missing.subfolders.isEmpty());
    EXPECT_TRUE(missing.readable);
}

TEST_F(FolderListing, MissingOrFileFolderGivesNothing)
{
    EXPECT_TRUE(listDrawings(path("missing")).isEmpty());
    EXPECT_TRUE(listSubfolders(path("missing")).isEmpty());
    EXPECT_TRUE(listDrawings(path("Achse.drw")).isEmpty());
    EXPECT_TRUE(listDrawings(QString()).isEmpty());
}

// Missing and not a folder: nothing to read.
TEST_F(FolderListing, TellsAFolderThatCannotBeReadFromOneThatIsNotThere)
{
    const struct {
        const char *label;
        QString folder;
        bool readable;
        bool listsDrawings;
    } rows[] = {
        {"folder", m_dir.path(), true, true},
        {"missing", path("missing"), true, false},
        {"file", path("Achse.drw"), true, false},
        {"empty text", QString(), true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        bool readable = !row.readable;
        EXPECT_EQ(!listDrawings(row.folder, &readable).isEmpty(), row.listsDrawings);
        EXPECT_EQ(readable, row.readable);
    }
}

// There but refused: cannot be read. On POSIX the folder's mode refuses an unprivileged user;
// on Windows another program holds the folder open without sharing it.
TEST_F(FolderListing, AFolderThatRefusesItsListingCannotBeRead)
{
    const QString locked = path("gesperrt");
    ASSERT_TRUE(QDir().mkdir(locked));
    test::writeFile(locked + QStringLiteral("/part.drw"), "x");
    bool readable = true;
    QStringList names;
#ifdef Q_OS_WIN
    {
        const test::LockedFile holder(locked);
        ASSERT_TRUE(holder.isLocked());
        names = listDrawings(locked, &readable);
        EXPECT_FALSE(listFolder(locked).readable);
    }
#else
    ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
    {
        const test::ActingUnprivileged unprivileged;
        ASSERT_TRUE(unprivileged.ok());
        names = listDrawings(locked, &readable);
        EXPECT_FALSE(listFolder(locked).readable);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755); // so that the folder can be removed
#endif
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(readable);
}

TEST_F(FolderListing, KeepsNamesThatAreNotAscii)
{
    const QString name = QString::fromUtf16(u"\u00e4rger.drw");
    test::writeFile(m_dir.filePath(name), "x");
    EXPECT_TRUE(listDrawings(m_dir.path()).contains(name));
}

// The compact listing gives the names of the plain one, in its order, bytes and all.
TEST_F(FolderListing, CompactListingGivesTheSameDrawings)
{
    test::writeFile(m_dir.filePath(QString::fromUtf16(u"\u00e4rger.drw")), "x");
#ifndef Q_OS_WIN
    test::writeFile(nameFromBytes(QByteArray(QFile::encodeName(m_dir.path()) + "/M\xfcller.drw")), "x");
#endif
    const QStringList plain = listDrawings(m_dir.path());
    bool readable = false;
    const DrawingNames compact = listDrawingNames(m_dir.path(), &readable);
    EXPECT_TRUE(readable);
    EXPECT_EQ(compact.toList(), plain);
    ASSERT_EQ(compact.size(), plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i)
        EXPECT_EQ(nameToBytes(compact.at(i)), nameToBytes(plain.at(i))) << i;

    DrawingNames kept(plain);
    kept.removeIf([](const QString &name) { return name.startsWith(QLatin1String("part")); });
    QStringList expected = plain;
    expected.removeIf([](const QString &name) { return name.startsWith(QLatin1String("part")); });
    EXPECT_EQ(kept.toList(), expected);
    EXPECT_TRUE(listDrawingNames(path("missing")).isEmpty());
}

} // namespace
