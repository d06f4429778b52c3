// SPDX-License-Identifier: MIT
#include "clitest.h"

#include <tests/support/listingrules.h>
#include <tests/support/testfiles.h>

#include <cli/drawingsource.h>
#include <engine/filenames.h>
#include <engine/folderlisting.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace blattwart;
using namespace blattwart::cli;
using blattwart::test::writeDrawing;

namespace {

// The items of a source as text: paths relative to root, errors marked.
QStringList itemsOf(DrawingSource &source, const QString &root)
{
    QStringList items;
    WorkItem item;
    while (source.next(item)) {
        const QString relative = QDir(root).relativeFilePath(item.path);
        items.append(item.kind == WorkItem::Kind::Drawing ? relative : QStringLiteral("error ") + relative);
    }
    return items;
}

QStringList itemsOf(const QStringList &paths, bool recursive, const QString &root, bool latest = false)
{
    DrawingSource source(paths, recursive, latest);
    return itemsOf(source, root);
}

class Recursion : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        for (const char *folder : {"sub10", "sub2/deeper", "Sub1", ".hidden", "empty"})
            ASSERT_TRUE(QDir(root).mkpath(QString::fromUtf8(folder)));
        for (const char *name : {"b.drw", "A.drw", "notes.txt", "sub10/x.drw", "sub2/y.drw.10", "sub2/y.drw.2",
                                 "sub2/deeper/z.drw", "Sub1/w.drw", ".hidden/h.drw", ".h.drw"})
            writeDrawing(root + u'/' + QString::fromUtf8(name), "X");
        for (const char *name : {".hidden", ".h.drw"})
            test::hideLikeADotName(root + u'/' + QString::fromUtf8(name));
#ifndef Q_OS_WIN // QFile::link makes a shortcut file (.lnk) on Windows, no link
        // A link to a folder beside the others, and one back up to the top: neither is followed.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub2"), root + QStringLiteral("/link")));
        ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/sub2/up")));
        // And one two levels down, so that "deep/.." is sub2, not the top.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub2/deeper"), root + QStringLiteral("/deep")));
#endif
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(Recursion, DrawingsFirstThenSubfoldersInNaturalOrderLinksNotFollowed)
{
    const QStringList expected{
        QStringLiteral("A.drw"), QStringLiteral("b.drw"),
        QStringLiteral("Sub1/w.drw"),
        QStringLiteral("sub2/y.drw.2"), QStringLiteral("sub2/y.drw.10"), QStringLiteral("sub2/deeper/z.drw"),
        QStringLiteral("sub10/x.drw"),
    };
    EXPECT_EQ(itemsOf({root}, true, root), expected);
}

TEST_F(Recursion, WithoutRecursionOnlyTheFoldersOwnDrawings)
{
    EXPECT_EQ(itemsOf({root}, false, root), (QStringList{QStringLiteral("A.drw"), QStringLiteral("b.drw")}));
}

TEST_F(Recursion, OrderIsTheWindowsFileListOrder)
{
    QStringList expected;
    for (const QString &name : listFolder(root + QStringLiteral("/sub2")).drawings.toList())
        expected.append(QStringLiteral("sub2/") + name);
    EXPECT_EQ(itemsOf({root + QStringLiteral("/sub2")}, false, root), expected);
}

#ifndef Q_OS_WIN
TEST_F(Recursion, ALinkToAFolderGivenAsPathIsFollowed)
{
    EXPECT_EQ(itemsOf({root + QStringLiteral("/link")}, false, root),
              (QStringList{QStringLiteral("link/y.drw.2"), QStringLiteral("link/y.drw.10")}));
}
#endif

TEST_F(Recursion, PathsInTheOrderGivenWithMissingOnesInTheirPlace)
{
    const QStringList paths{root + QStringLiteral("/sub10"), root + QStringLiteral("/gone"),
                            root + QStringLiteral("/notes.txt"), root + QStringLiteral("/.h.drw"),
                            root + QStringLiteral("/empty"), root + QStringLiteral("/Sub1/")};
    EXPECT_EQ(itemsOf(paths, true, root),
              (QStringList{QStringLiteral("sub10/x.drw"), QStringLiteral("error gone"), QStringLiteral("notes.txt"),
                           QStringLiteral(".h.drw"), QStringLiteral("Sub1/w.drw")}));
}

// PATHs that name a drawing twice, relative to the top folder: "R" is the top itself.
struct TwiceRow {
    const char *label;
    std::vector<const char *> paths;
    bool recursive;
    QStringList items;
};

void PrintTo(const TwiceRow &row, std::ostream *os) { *os << row.label; }

class NamedTwice : public Recursion, public testing::WithParamInterface<TwiceRow> {};

TEST_P(NamedTwice, IsHandedOutOnceWhereItComesFirst)
{
    QStringList paths;
    for (const char *path : GetParam().paths)
        paths.append(QString::fromUtf8(path) == QLatin1String("R") ? root : root + u'/' + QString::fromUtf8(path));
    EXPECT_EQ(itemsOf(paths, GetParam().recursive, root), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Rows, NamedTwice, testing::Values(
    TwiceRow{"FileTwice", {"b.drw", "./b.drw", "sub10/../b.drw", "b.drw/"}, false,
             {u"b.drw"_qs, u"error b.drw"_qs}},
    TwiceRow{"FolderThenFile", {"R", "A.drw"}, false, {u"A.drw"_qs, u"b.drw"_qs}},
    TwiceRow{"FileThenFolder", {"A.drw", "R"}, false, {u"A.drw"_qs, u"b.drw"_qs}},
    TwiceRow{"FolderTwice", {"sub2", "./sub2/"}, false, {u"sub2/y.drw.2"_qs, u"sub2/y.drw.10"_qs}},
    TwiceRow{"SubfolderOfARecursiveRun", {"R", "sub2/deeper", "Sub1/w.drw"}, true,
             {u"A.drw"_qs, u"b.drw"_qs, u"Sub1/w.drw"_qs, u"sub2/y.drw.2"_qs, u"sub2/y.drw.10"_qs,
              u"sub2/deeper/z.drw"_qs, u"sub10/x.drw"_qs}},
    // Not in the folder's listing, so not checked with it: checked when named.
    TwiceRow{"HiddenAndOtherFilesAreNotInTheListing", {"R", ".h.drw", "notes.txt", "b.drw"}, false,
             {u"A.drw"_qs, u"b.drw"_qs, u".h.drw"_qs, u"notes.txt"_qs}}),
    [](const auto &row) { return std::string(row.param.label); });

// The walk lists a folder as the window does (tests/support/listingrules.h): its drawings in
// the file list's order, the links among them that lead to no file skipped with why, and with
// -r its own subfolders, never one reached through a link.
TEST(FolderWalk, ListsAFolderByTheListingRules)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("every"));
    ASSERT_TRUE(QDir().mkdir(folder));
    test::makeFolderOfEveryKind(folder);
    // One drawing in each subfolder tells which ones the walk went into.
    const test::ListingRules rules = test::listingRules();
    for (const QString &sub : rules.subfoldersThroughLinks) {
        const QString target = QFileInfo(folder + u'/' + sub).canonicalFilePath();
        if (!QFile::exists(target + QStringLiteral("/in.drw")))
            writeDrawing(target + QStringLiteral("/in.drw"), "X");
    }
    for (const bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "-r" : "without -r");
        QStringList expected;
        for (const QString &name : rules.drawings) {
            const auto nowhere = rules.leadingNowhere.constFind(name);
            expected.append(nowhere == rules.leadingNowhere.cend() ? name : name + QStringLiteral(" skipped: ") + *nowhere);
        }
        if (recursive) {
            for (const QString &sub : rules.ownSubfolders)
                expected.append(sub + QStringLiteral("/in.drw"));
        }
        DrawingSource source({folder}, recursive);
        QStringList items;
        WorkItem item;
        while (source.next(item)) {
            const QString relative = QDir(folder).relativeFilePath(item.path);
            items.append(item.kind == WorkItem::Kind::LeadsNowhere ? relative + QStringLiteral(" skipped: ") + item.reason
                         : item.kind == WorkItem::Kind::Error     ? QStringLiteral("error ") + relative
                                                                   : relative);
        }
        EXPECT_EQ(items, expected);
    }
}

// With --latest a folder hands out the highest version of each drawing; one of its drawings
// named after it is handed out again only when the folder left it out, however many are named.
TEST_F(Recursion, WithLatestADrawingNamedAfterItsFolderIsHandedOutOnlyWhenTheFolderLeftItOut)
{
    const struct {
        const char *label;
        QStringList paths;
        QStringList items;
        bool recursive = false;
    } rows[] = {
        {"the latest named", {root + QStringLiteral("/sub2"), root + QStringLiteral("/sub2/y.drw.10")},
         {u"sub2/y.drw.10"_qs}},
        {"an older one named", {root + QStringLiteral("/sub2"), root + QStringLiteral("/sub2/y.drw.2")},
         {u"sub2/y.drw.10"_qs, u"sub2/y.drw.2"_qs}},
        {"all named", {root + QStringLiteral("/sub2"), root + QStringLiteral("/sub2/y.drw.2"), root + QStringLiteral("/sub2/y.drw.10")},
         {u"sub2/y.drw.10"_qs, u"sub2/y.drw.2"_qs}},
        {"named first", {root + QStringLiteral("/sub2/y.drw.10"), root + QStringLiteral("/sub2")},
         {u"sub2/y.drw.10"_qs}},
        // A subfolder that the walk went into, not given itself.
        {"in a subfolder of the walk",
         {root, root + QStringLiteral("/sub2/y.drw.2"), root + QStringLiteral("/sub2/y.drw.10"),
          root + QStringLiteral("/sub2/deeper/z.drw")},
         {u"A.drw"_qs, u"b.drw"_qs, u"Sub1/w.drw"_qs, u"sub2/y.drw.10"_qs, u"sub2/deeper/z.drw"_qs, u"sub10/x.drw"_qs,
          u"sub2/y.drw.2"_qs},
         true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(itemsOf(row.paths, row.recursive, root, true), row.items);
    }
}

#ifndef Q_OS_WIN
// Through a link to a folder (a POSIX link; a Windows shortcut is a file of its own).
INSTANTIATE_TEST_SUITE_P(Links, NamedTwice, testing::Values(
    TwiceRow{"FolderAndALinkToIt", {"link", "sub2"}, false, {u"link/y.drw.2"_qs, u"link/y.drw.10"_qs}},
    TwiceRow{"FileThroughALinkThenFolder", {"link/y.drw.2", "sub2"}, false,
             {u"link/y.drw.2"_qs, u"sub2/y.drw.10"_qs}}),
    [](const auto &row) { return std::string(row.param.label); });

// ".." after a link is the parent of the link's target, as the system has it: "deep/.." is
// sub2, and the path handed out names the drawing found there.
TEST_F(Recursion, DotDotIsResolvedAfterTheLinksInFrontOfIt)
{
    const QString top = QFileInfo(root).canonicalFilePath();
    EXPECT_EQ(itemsOf({root + QStringLiteral("/deep/../y.drw.2")}, false, top), QStringList{u"sub2/y.drw.2"_qs});
    EXPECT_EQ(itemsOf({root + QStringLiteral("/deep/..")}, false, top),
              (QStringList{u"sub2/y.drw.2"_qs, u"sub2/y.drw.10"_qs}));
    // By the text alone this would be the top's A.drw, which is not what the system opens.
    EXPECT_EQ(itemsOf({root + QStringLiteral("/deep/../A.drw")}, false, top), QStringList{u"error sub2/A.drw"_qs});
    DrawingSource gone({root + QStringLiteral("/gone/../A.drw")}, false);
    WorkItem item;
    ASSERT_TRUE(gone.next(item));
    EXPECT_EQ(item.kind, WorkItem::Kind::Error);
    EXPECT_EQ(item.path, root + QStringLiteral("/gone/../A.drw")); // as given: there is no folder to resolve
    EXPECT_EQ(item.reason, QStringLiteral("No such file or directory"));
    // Without a ".." the links stay as given.
    EXPECT_EQ(itemsOf({root + QStringLiteral("/link/./y.drw.2")}, false, root), QStringList{u"link/y.drw.2"_qs});
}
#endif

struct LatestRow {
    QStringList names;
    QStringList latest;
};

void PrintTo(const LatestRow &row, std::ostream *os)
{
    ::PrintTo(row.names, os);
    *os << " -> ";
    ::PrintTo(row.latest, os);
}

class LatestVersions : public testing::TestWithParam<LatestRow> {};

TEST_P(LatestVersions, KeepTheLastOfEachNameInTheListsOrder)
{
    EXPECT_EQ(latestVersions(GetParam().names), GetParam().latest);
}

INSTANTIATE_TEST_SUITE_P(Rows, LatestVersions, testing::Values(
    LatestRow{{}, {}},
    LatestRow{{u"part.drw.1"_qs, u"part.drw.2"_qs, u"part.drw.10"_qs}, {u"part.drw.10"_qs}},
    LatestRow{{u"part.drw"_qs, u"part.drw.3"_qs}, {u"part.drw.3"_qs}},
    LatestRow{{u"Achse.drw.2"_qs, u"achse.DRW.7"_qs, u"Welle.drw"_qs}, {u"achse.DRW.7"_qs, u"Welle.drw"_qs}},
    LatestRow{{u"ÄRGER.drw.1"_qs, u"Welle.drw.1"_qs, u"ärger.DRW.2"_qs}, {u"Welle.drw.1"_qs, u"ärger.DRW.2"_qs}},
    // Only digits after the last dot are a version; what comes between stays in its place.
    LatestRow{{u"part.drw.1"_qs, u"part.drw.1a"_qs, u"part.drw.2"_qs},
              {u"part.drw.1a"_qs, u"part.drw.2"_qs}},
    LatestRow{{u"a.drw.2"_qs, u"b.drw.1"_qs, u"a.drw.3"_qs, u"b.drw.9"_qs}, {u"a.drw.3"_qs, u"b.drw.9"_qs}},
    // A name that is no UTF-8 shares its name with the one it reads as.
    LatestRow{{u"M\xdcfcller.drw.1"_qs, u"Müller.drw.2"_qs}, {u"Müller.drw.2"_qs}},
    LatestRow{{u"x.drw.5"_qs, u"x.drw5"_qs}, {u"x.drw.5"_qs, u"x.drw5"_qs}}));

TEST_F(Recursion, LatestChecksTheHighestVersionOfEachDrawingOfAFolder)
{
    writeDrawing(root + QStringLiteral("/sub2/y.drw"), "Y");
    writeDrawing(root + QStringLiteral("/sub2/w.drw.3"), "W");
    EXPECT_EQ(itemsOf({root + QStringLiteral("/sub2")}, false, root, true),
              (QStringList{u"sub2/w.drw.3"_qs, u"sub2/y.drw.10"_qs}));
    // Named on its own, an older version is checked all the same; the newest is not checked twice.
    EXPECT_EQ(itemsOf({root + QStringLiteral("/sub2"), root + QStringLiteral("/sub2/y.drw.2"),
                       root + QStringLiteral("/sub2/y.drw.10")},
                      false, root, true),
              (QStringList{u"sub2/w.drw.3"_qs, u"sub2/y.drw.10"_qs, u"sub2/y.drw.2"_qs}));
}

#ifndef Q_OS_WIN
// Further PATHs from a list, after those given: one a line or NUL-ended, empty ones passed over,
// the bytes of each name kept.
TEST_F(Recursion, PathsFromAListFollowThoseGiven)
{
    for (const bool nul : {false, true}) {
        const char end = nul ? '\0' : '\n';
        QByteArray list = nameToBytes(root) + "/b.drw" + end + end + nameToBytes(root) + "/sub10" + end
                          + nameToBytes(root) + "/M\xfcller.drw" + end + nameToBytes(root) + "/gone";
        if (nul)
            list += QByteArray("\0", 1) + nameToBytes(root) + "/line\nbreak.drw";
        writeDrawing(root + nameFromBytes("/M\xfcller.drw"), "M\xdcLLER");
        if (nul)
            writeDrawing(root + QStringLiteral("/line\nbreak.drw"), "X");
        std::FILE *file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fwrite(list.constData(), 1, std::size_t(list.size()), file), std::size_t(list.size()));
        std::rewind(file);

        DrawingSource source({root + QStringLiteral("/A.drw")}, false);
        source.alsoReadPathsFrom(file, nul, QStringLiteral("list"));
        QStringList expected{u"A.drw"_qs, u"b.drw"_qs, u"sub10/x.drw"_qs, nameFromBytes("M\xfcller.drw"),
                             u"error gone"_qs};
        if (nul)
            expected.append(u"line\nbreak.drw"_qs);
        EXPECT_EQ(itemsOf(source, root), expected) << (nul ? "NUL-ended" : "one a line");
    }
}
#endif

TEST(DrawingSource, AListThatCannotBeOpenedIsAnErrorInItsPlace)
{
    DrawingSource source({}, false);
    source.alsoReadPathsFrom(nullptr, false, QStringLiteral("/nirgends/liste"), QStringLiteral("No such file or directory"));
    WorkItem item, none;
    ASSERT_TRUE(source.next(item));
    EXPECT_EQ(item.kind, WorkItem::Kind::Error);
    EXPECT_EQ(item.path, QStringLiteral("/nirgends/liste"));
    EXPECT_EQ(item.reason, QStringLiteral("No such file or directory (the --files-from list)"));
    EXPECT_FALSE(source.next(none));
}

TEST(DrawingSource, PathsBecomeAbsoluteAndClean)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeDrawing(dir.filePath(QStringLiteral("a.drw")), "A");
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    // "./a.drw" is the drawing that "." gave already: checked once.
    DrawingSource source({QStringLiteral("."), QStringLiteral("./a.drw"), QStringLiteral(""), QStringLiteral("./")},
                         false);
    WorkItem first, second, none;
    ASSERT_TRUE(source.next(first));
    ASSERT_TRUE(source.next(second));
    EXPECT_FALSE(source.next(none));
    QDir::setCurrent(saved);
    const QString expected = QDir::toNativeSeparators(QDir::cleanPath(dir.filePath(QStringLiteral("a.drw"))));
    EXPECT_EQ(first.path, expected);
    EXPECT_EQ(second.kind, WorkItem::Kind::Error);
    EXPECT_EQ(source.drawingsFound(), 1);
}

} // namespace
