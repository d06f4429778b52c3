#pragma once

#include <QString>
#include <QStringList>

namespace blattwart {

// Natural, case-insensitive order, as a German user expects it: "part.drw.2" before
// "part.drw.10", "Achse" before "bolzen", "ärger" before "zahn". Runs of the digits 0-9 compare
// by their value; the code page's letters compare as their small base letters (ä, à and Â as a,
// ß as ss, æ as ae, œ as oe, š as s), other characters by their case-folded code. Names that
// this leaves equal ("A" and "a", "01" and "1", "Masse" and "Maße") are ordered by their code
// units, so the order is total and does not depend on the input order.
bool naturalLess(const QString &a, const QString &b);

// Sorts names into the order of naturalLess; faster than std::sort with naturalLess for long
// lists, because each name's sort key is computed once.
void sortNaturally(QStringList &names);

// Whether a file name matches "*.drw*", ignoring letter case: it holds ".drw" somewhere.
bool matchesDrawingPattern(const QString &fileName);

// The drawings of a folder, as bare names in natural order: regular files (and links to
// regular files) whose names match "*.drw*"; hidden files, folders and special files left out.
// An unreadable or missing folder gives an empty list.
QStringList listDrawings(const QString &folder);

// The subfolders of a folder, as bare names in natural order, hidden ones left out.
// followLinks: whether a link to a folder counts as a subfolder.
QStringList listSubfolders(const QString &folder, bool followLinks = true);

} // namespace blattwart
