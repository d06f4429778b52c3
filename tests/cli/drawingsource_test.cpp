#include "clitest.h"

#include <cli/drawingsource.h>
#include <engine/folderlisting.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace blattwart;
using namespace blattwart::cli;
using blattwart::test::writeDrawing;

namespace {

// The items of a source as text: paths relative to root, errors marked.
QStringList itemsOf(const QStringList &paths, bool recursive, const QString &root)
{
    DrawingSource source(paths, recursive);
    QStringList items;
    WorkItem item;
    while (source.next(item)) {
        const QString relative = QDir(root).relativeFilePath(item.path);
        items.append(item.kind == WorkItem::Kind::Drawing ? relative : QStringLiteral("error ") + relative);
    }
    return items;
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
        // A link to a folder beside the others, and one back up to the top: neither is followed.
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/sub2"), root + QStringLiteral("/link")));
        ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/sub2/up")));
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
    for (const QString &name : listDrawings(root + QStringLiteral("/sub2")))
        expected.append(QStringLiteral("sub2/") + name);
    EXPECT_EQ(itemsOf({root + QStringLiteral("/sub2")}, false, root), expected);
}

TEST_F(Recursion, ALinkToAFolderGivenAsPathIsFollowed)
{
    EXPECT_EQ(itemsOf({root + QStringLiteral("/link")}, false, root),
              (QStringList{QStringLiteral("link/y.drw.2"), QStringLiteral("link/y.drw.10")}));
}

TEST_F(Recursion, PathsInTheOrderGivenWithMissingOnesInTheirPlace)
{
    const QStringList paths{root + QStringLiteral("/sub10"), root + QStringLiteral("/gone"),
                            root + QStringLiteral("/notes.txt"), root + QStringLiteral("/.h.drw"),
                            root + QStringLiteral("/empty"), root + QStringLiteral("/Sub1/")};
    EXPECT_EQ(itemsOf(paths, true, root),
              (QStringList{QStringLiteral("sub10/x.drw"), QStringLiteral("error gone"), QStringLiteral("notes.txt"),
                           QStringLiteral(".h.drw"), QStringLiteral("Sub1/w.drw")}));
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
