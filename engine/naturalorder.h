// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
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

} // namespace blattwart

namespace blattwart::detail {

class SortKeys;

// A text whose plain code-unit order is the primary order of naturalLess: each character other
// than a digit becomes its folded form (one or two code units: the small base letter for the
// code page's letters, so "Ä" gives "a" and "ß" gives "ss", else the case-folded code); each run
// of digits becomes "0", its number of significant digits in two code units, then those digits.
QString naturalSortKey(QStringView name);

// Adds name's sort key to keys, as the next name's.
void appendNaturalSortKey(QStringView name, SortKeys &keys);
// The same for a name as the system's listing gives its bytes: the key of the text that
// nameFromBytes makes of them, made straight from the bytes where they are ASCII.
void appendNaturalSortKeyOfBytes(QByteArrayView name, SortKeys &keys);

// Sorts names by the plain code-unit order of the keys that appendKey adds, names with equal
// keys by their own code units; each key is made once (see orderByKeys).
using KeyWriter = void (*)(QStringView name, SortKeys &keys);
void sortByKeys(QStringList &names, KeyWriter appendKey);

} // namespace blattwart::detail
