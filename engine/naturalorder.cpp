// SPDX-License-Identifier: MIT
#include "naturalorder.h"
#include "filenames.h"
#include "keysort.h"
#include "text.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace blattwart {

namespace {

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// What one character sorts as: one or two code units (the second is 0 when there is none).
struct Folding {
    char16_t first;
    char16_t second;
};

// The letters of the code page fold to their base letters, as a German dictionary orders them:
// ä with a, ö with o, ü with u, ß as ss, and every other accented letter with its letter; the
// ligatures æ and œ as ae and oe. Capitals fold as their small letters.
constexpr Folding foldLatin1(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return {char16_t(c + (u'a' - u'A')), 0};
    if (c < 0xC0)
        return {c == 0xB5 ? char16_t(0x03BC) : c, 0}; // µ folds as Greek μ, its case folding
    if (c == 0xD7 || c == 0xF7) // × and ÷
        return {c, 0};
    const char16_t small = c < 0xE0 && c != 0xDF ? char16_t(c + 0x20) : c;
    switch (small) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: return {u'a', 0};
    case 0xE6: return {u'a', u'e'};
    case 0xE7: return {u'c', 0};
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return {u'e', 0};
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return {u'i', 0};
    case 0xF0: return {u'd', 0}; // ð
    case 0xF1: return {u'n', 0};
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: case 0xF8: return {u'o', 0};
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: return {u'u', 0};
    case 0xFD: case 0xFF: return {u'y', 0};
    case 0xDF: return {u's', u's'};
    default: return {small, 0}; // þ
    }
}

constexpr std::array<Folding, 256> Latin1Foldings = [] {
    std::array<Folding, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = foldLatin1(char16_t(c));
    return table;
}();

Folding folded(char16_t c)
{
    if (c < 0x100)
        return Latin1Foldings[c];
    // A byte of a name that is no valid UTF-8 sorts as its Windows-1252 character, as it is shown.
    if (c >= 0xDC80 && c <= 0xDCFF)
        c = windows1252Character(uchar(c - 0xDC00));
    if (c < 0x100)
        return Latin1Foldings[c];
    switch (c) {
    case 0x0152: case 0x0153: return {u'o', u'e'}; // Œ œ
    case 0x0160: case 0x0161: return {u's', 0};    // Š š
    case 0x0178: return {u'y', 0};                  // Ÿ
    case 0x017D: case 0x017E: return {u'z', 0};    // Ž ž
    case 0x0192: return {u'f', 0};                  // ƒ
    default: break;
    }
    // The simple case folding of a BMP character stays in the BMP; lone surrogates stay. A few
    // characters fold into the code page's letters (the capital ẞ to ß, the Kelvin sign to k).
    const auto lower = char16_t(QChar::toCaseFolded(char32_t(c)));
    return lower < 0x100 ? Latin1Foldings[lower] : Folding{lower, 0};
}

// The digits of the run starting at i, without its leading zeros: [first, end).
struct DigitRun {
    qsizetype first;
    qsizetype end;
    qsizetype length() const { return end - first; }
};

// The run of digits at i of the size code units at s (UTF-16 units, or ASCII bytes), its leading
// zeros left out.
template <class Unit>
DigitRun digitRun(const Unit *s, qsizetype size, qsizetype i)
{
    while (i < size && s[i] == u'0')
        ++i;
    qsizetype end = i;
    while (end < size && isDigit(char16_t(s[end])))
        ++end;
    return {i, end};
}

// The code units of a name's sort key, one at a time, without building the key.
class SortKeyUnits {
public:
    static constexpr int End = -1;

    explicit SortKeyUnits(QStringView name) : m_name(name) {}

    int next()
    {
        if (m_queued > 0)
            return m_queue[--m_queued];
        if (m_i < m_digitsEnd)
            return m_name[m_i++].unicode();
        if (m_i >= m_name.size())
            return End;
        const char16_t c = m_name[m_i].unicode();
        if (isDigit(c)) {
            const DigitRun run = digitRun(m_name.utf16(), m_name.size(), m_i);
            const auto length = quint32(run.length());
            m_queue[1] = char16_t(length >> 16);
            m_queue[0] = char16_t(length & 0xFFFF);
            m_queued = 2;
            m_i = run.first;
            m_digitsEnd = run.end;
            return u'0';
        }
        ++m_i;
        const Folding f = folded(c);
        if (f.second != 0) {
            m_queue[0] = f.second;
            m_queued = 1;
        }
        return f.first;
    }

private:
    QStringView m_name;
    qsizetype m_i = 0;
    qsizetype m_digitsEnd = 0;
    std::array<char16_t, 2> m_queue{}; // taken from the back
    int m_queued = 0;
};

// The primary natural order, without the tie-break: <0, 0 or >0. Compares the sort keys unit by
// unit, so it agrees with sorting by the keys.
int naturalCompare(QStringView a, QStringView b)
{
    SortKeyUnits ka(a);
    SortKeyUnits kb(b);
    for (;;) {
        const int ua = ka.next();
        const int ub = kb.next();
        if (ua != ub)
            return ua < ub ? -1 : 1;
        if (ua == SortKeyUnits::End)
            return 0;
    }
}

// Puts the sort key of the size code units at name (UTF-16 units, or bytes that are all ASCII,
// which are their own units), one unit at a time.
template <class Unit, class Put>
void writeNaturalSortKey(const Unit *name, qsizetype size, Put &&put)
{
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = name[i];
        if (c < 0x80 && !isDigit(c)) { // the common case, without the table
            put(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            ++i;
            continue;
        }
        if (!isDigit(c)) {
            const Folding f = folded(c);
            put(f.first);
            if (f.second != 0)
                put(f.second);
            ++i;
            continue;
        }
        const DigitRun run = digitRun(name, size, i);
        const auto length = quint32(run.length());
        put(u'0');
        put(char16_t(length >> 16));
        put(char16_t(length & 0xFFFF));
        for (qsizetype k = run.first; k < run.end; ++k)
            put(char16_t(name[k]));
        i = run.end;
    }
}

} // namespace

namespace detail {

void appendNaturalSortKey(QStringView name, SortKeys &keys)
{
    SortKeys::Key key = keys.startKey(std::size_t(name.size()));
    writeNaturalSortKey(name.utf16(), name.size(), [&key](char16_t unit) { key.put(unit); });
    keys.endKey(key);
}

void appendNaturalSortKeyOfBytes(QByteArrayView name, SortKeys &keys)
{
    const auto *bytes = reinterpret_cast<const uchar *>(name.data());
    for (const uchar byte : name) {
        if (byte >= 0x80) {
            appendNaturalSortKey(nameFromBytes(name), keys);
            return;
        }
    }
    SortKeys::Key key = keys.startKey(std::size_t(name.size()));
    writeNaturalSortKey(bytes, name.size(), [&key](char16_t unit) { key.put(unit); });
    keys.endKey(key);
}

QString naturalSortKey(QStringView name)
{
    std::u16string key;
    writeNaturalSortKey(name.utf16(), name.size(), [&key](char16_t unit) { key.push_back(unit); });
    return QString::fromUtf16(key.data(), qsizetype(key.size()));
}

} // namespace detail

bool naturalLess(const QString &a, const QString &b)
{
    const int primary = naturalCompare(a, b);
    if (primary != 0)
        return primary < 0;
    return a < b;
}

void sortNaturally(QStringList &names)
{
    detail::sortByKeys(names, detail::appendNaturalSortKey);
}

namespace detail {

void sortByKeys(QStringList &names, KeyWriter appendKey)
{
    const std::vector<quint32> order = orderByKeys(
        std::size_t(names.size()),
        [&names, appendKey](std::size_t i, SortKeys &keys) { appendKey(names.at(qsizetype(i)), keys); },
        [&names](quint32 a, quint32 b) { return names.at(qsizetype(a)) < names.at(qsizetype(b)); });
    // Into a new list, in the order's sequence: the names are taken from all over the old one,
    // each asked for ahead of its turn, and written one after the other.
    constexpr std::size_t Ahead = 16;
    QString *const from = names.data();
    QStringList sorted;
    sorted.reserve(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
#if defined(__GNUC__) || defined(__clang__)
        if (i + Ahead < order.size())
            __builtin_prefetch(from + order[i + Ahead]);
#endif
        sorted.append(std::move(from[order[i]]));
    }
    names = std::move(sorted);
}

} // namespace detail

} // namespace blattwart
