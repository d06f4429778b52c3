// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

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

} // namespace blattwart

namespace blattwart::detail {

// A text whose plain code-unit order is the primary order of naturalLess: each character other
// than a digit becomes its folded form (one or two code units: the small base letter for the
// code page's letters, so "Ä" gives "a" and "ß" gives "ss", else the case-folded code); each run
// of digits becomes "0", its number of significant digits in two code units, then those digits.
QString naturalSortKey(QStringView name);

// Appends the sort key of name to key.
void appendNaturalSortKey(QStringView name, std::u16string &key);

// Sorts names by the plain code-unit order of the keys that appendKey writes, names with equal
// keys by their own code units. Each key is made once; the sort compares small fixed windows of
// the keys, so that a million names sort in n log n without chasing the keys through memory.
using KeyWriter = void (*)(QStringView name, std::u16string &key);
void sortByKeys(QStringList &names, KeyWriter appendKey);

// The same order for count names that nameAt gives one at a time (asked once for each name's
// key, and again only for names whose keys are equal): the indexes of the names, first to last.
using NameAt = std::function<QString(qsizetype index)>;
std::vector<quint32> orderByKeys(qsizetype count, const NameAt &nameAt, KeyWriter appendKey);

} // namespace blattwart::detail
