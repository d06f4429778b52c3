// SPDX-License-Identifier: MIT
#pragma once

// The file list's order as it was before the code page's letters folded to their base letters:
// each character other than a digit by its case-folded code, digit runs by value. Kept only so
// that the benchmarks can time the folding against it in the same run.

#include <engine/keysort.h>
#include <engine/naturalorder.h>

#include <QString>
#include <QStringList>


namespace blattwart::bench {

inline void appendUnfoldedSortKey(QStringView name, detail::SortKeys &keys)
{
    detail::SortKeys::Key key = keys.startKey(std::size_t(name.size()));
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t c = name[i].unicode();
        if (!isDigit(c)) {
            if (c < 0x80)
                key.put(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            else
                key.put(char16_t(QChar::toCaseFolded(char32_t(c))));
            ++i;
            continue;
        }
        qsizetype first = i;
        while (first < name.size() && name[first] == u'0')
            ++first;
        qsizetype end = first;
        while (end < name.size() && isDigit(name[end].unicode()))
            ++end;
        const auto length = quint32(end - first);
        key.put(u'0');
        key.put(char16_t(length >> 16));
        key.put(char16_t(length & 0xFFFF));
        for (qsizetype k = first; k < end; ++k)
            key.put(name[k].unicode());
        i = end;
    }
    keys.endKey(key);
}

// The same sort as sortNaturally, with the unfolded keys.
inline void sortUnfolded(QStringList &names)
{
    detail::sortByKeys(names, appendUnfoldedSortKey);
}

} // namespace blattwart::bench
