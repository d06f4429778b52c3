// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The rules of the one folder listing (engine/folderlisting.h) as one table: a folder with every
// kind of entry the listing tells apart, and what each of its users must make of it. The
// engine's test, the window's, the in-memory controls' and blattwart-check's walk each list
// this folder.
namespace blattwart::test {

// What the folder lists, in natural order. On Windows the hidden and the system attribute hide
// an entry, and a link to a folder is a folder. On POSIX a leading dot hides it, and a link
// named as a drawing is listed whatever it leads to, so that a click or a check reports the one
// that cannot be read (dangling, to a FIFO, to a folder) instead of passing it over, with why no
// file is read there; a FIFO or a folder of its own is no drawing.
struct ListingRules {
    QStringList drawings;
    QHash<QString, QString> leadingNowhere; // of the drawings, with why
    QStringList subfoldersThroughLinks;     // Subfolders::ThroughLinks, as the window lists them
    QStringList ownSubfolders;              // Subfolders::Own, as blattwart-check -r goes into them
};

// Makes the entries in folder, an empty folder of the test's own (a failure is reported to the
// running test).
void makeFolderOfEveryKind(const QString &folder);

ListingRules listingRules();

} // namespace blattwart::test
