// SPDX-License-Identifier: MIT
#include "listingrules.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace blattwart::test {

// Builds a folder on disk and, beside it, the lists that a listing of that folder has to give. The
// two functions are a pair: an entry added to the first for one platform needs its place in the
// second under the same platform branch. Both platforms share the plain files and folders; Windows
// adds hidden and system entries, POSIX adds dot names, a FIFO and symbolic links.
void makeFolderOfEveryKind(const QString &folder)
{
    const QDir dir(folder);
    // part.drw.10 is made before part.drw.2, yet is expected after it, so creation order cannot
    // pass for natural order.
    for (const char *name : {"part.drw.10", "part.drw.2", "bolzen.DRW", "Achse.drw", "UPPER.Drw", "readme.txt",
                             "Achse.prt", "9", "10"})
        writeFile(dir.filePath(QLatin1String(name)), "x");
    for (const char *name : {"x.drw", "Beta", "alpha", "20", "3"})
        EXPECT_TRUE(dir.mkdir(QLatin1String(name))) << name;
#ifdef Q_OS_WIN
    // Hidden and system entries, files and folders: the file manager does not show them.
    for (const char *name : {"versteckt.drw", "system.drw", "both.drw"})
        writeFile(dir.filePath(QLatin1String(name)), "x");
    for (const char *name : {"Versteckt", "System"})
        EXPECT_TRUE(dir.mkdir(QLatin1String(name))) << name;
    const auto setAttributes = [&](const char *name, DWORD attributes) {
        // Held in a variable because utf16() points into the string, which must live through the
        // call.
        const QString native = QDir::toNativeSeparators(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(SetFileAttributesW(reinterpret_cast<LPCWSTR>(native.utf16()), attributes)) << name;
    };
    setAttributes("versteckt.drw", FILE_ATTRIBUTE_HIDDEN);
    setAttributes("system.drw", FILE_ATTRIBUTE_SYSTEM);
    setAttributes("both.drw", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    setAttributes("Versteckt", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN);
    setAttributes("System", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_SYSTEM);
#else
    const auto native = [&](const char *name) { return QFile::encodeName(dir.filePath(QLatin1String(name))); };
    writeFile(dir.filePath(QStringLiteral(".hidden.drw")), "x");
    EXPECT_TRUE(dir.mkdir(QStringLiteral(".git")));
    EXPECT_EQ(::mkfifo(native("y.drw").constData(), 0644), 0);
    const struct {
        const char *target;
        const char *link;
    } links[] = {
        {"Achse.drw", "link.drw"}, {"nowhere.drw", "dangling.drw"}, {"x.drw", "folderlink.drw"},
        {"y.drw", "fifolink.drw"}, {"alpha", "alphalink"}, {"gone", "gonelink"},
    };
    // symlink stores the target text unchecked, and a relative one is resolved from the link's own
    // folder. So nowhere.drw and gone need not exist, and Achse.drw means the file beside the
    // link.
    for (const auto &link : links)
        EXPECT_EQ(::symlink(link.target, native(link.link).constData()), 0) << link.link;
#endif
}

ListingRules listingRules()
{
#ifdef Q_OS_WIN
    return {{"Achse.drw", "bolzen.DRW", "part.drw.2", "part.drw.10", "UPPER.Drw"},
            {},
            {"3", "20", "alpha", "Beta", "x.drw"},
            {"3", "20", "alpha", "Beta", "x.drw"}};
#else
    // link.drw leads to a regular file and therefore has no reason below. alphalink and
    // folderlink.drw count as subfolders only through links; gonelink, which leads nowhere and has
    // no drawing's name, is in no list.
    return {{"Achse.drw", "bolzen.DRW", "dangling.drw", "fifolink.drw", "folderlink.drw", "link.drw", "part.drw.2",
             "part.drw.10", "UPPER.Drw"},
            {{"dangling.drw", "No such file or directory"},
             {"fifolink.drw", "Not a regular file"},
             {"folderlink.drw", "Is a directory"}},
            {"3", "20", "alpha", "alphalink", "Beta", "folderlink.drw", "x.drw"},
            {"3", "20", "alpha", "Beta", "x.drw"}};
#endif
}

} // namespace blattwart::test
