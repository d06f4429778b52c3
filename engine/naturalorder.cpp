// SPDX-License-Identifier: MIT
#include "naturalorder.h"
#include "text.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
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

DigitRun digitRun(QStringView s, qsizetype i)
{
    while (i < s.size() && s[i] == u'0')
        ++i;
    qsizetype end = i;
    while (end < s.size() && isDigit(s[end].unicode()))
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
            const DigitRun run = digitRun(m_name, m_i);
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

} // namespace

namespace detail {

void appendNaturalSortKey(QStringView name, std::u16string &key)
{
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t c = name[i].unicode();
        if (c < 0x80 && !isDigit(c)) { // the common case, without the table
            key.push_back(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            ++i;
            continue;
        }
        if (!isDigit(c)) {
            const Folding f = folded(c);
            key.push_back(f.first);
            if (f.second != 0)
                key.push_back(f.second);
            ++i;
            continue;
        }
        const DigitRun run = digitRun(name, i);
        const auto length = quint32(run.length());
        key.push_back(u'0');
        key.push_back(char16_t(length >> 16));
        key.push_back(char16_t(length & 0xFFFF));
        key.append(reinterpret_cast<const char16_t *>(name.utf16()) + run.first,
                   std::size_t(run.length()));
        i = run.end;
    }
}

QString naturalSortKey(QStringView name)
{
    std::u16string key;
    appendNaturalSortKey(name, key);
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

namespace {

// A name's place in the sort: the next bytes of its key from some depth on, packed into two
// integers whose order is the order of those bytes, and how many bytes are left. Sorting these
// small records keeps the comparisons within a few cache lines; only names that agree in a
// window are looked up again, one window further into their keys.
constexpr std::size_t WindowBytes = 16;

struct KeyWindow {
    quint64 high;   // bytes 0 to 7 of the window, the first in the top bits
    quint64 low;    // bytes 8 to 15
    quint64 key;    // where the name's key starts in the buffer of keys, and its length
    quint32 index;  // of the name
    quint32 tail;   // bytes left from the window's start, at most WindowBytes + 1
};

constexpr int KeyLengthBits = 24; // a key is a few hundred bytes; a name is at most 32,767 units

bool windowLess(const KeyWindow &x, const KeyWindow &y)
{
    if (x.high != y.high)
        return x.high < y.high;
    if (x.low != y.low)
        return x.low < y.low;
    // A key that ends within the window is followed by padding zeros: the shorter key, a
    // prefix of the longer one then, comes first, as in the plain order of the bytes.
    return x.tail < y.tail;
}

bool sameWindow(const KeyWindow &x, const KeyWindow &y)
{
    return x.high == y.high && x.low == y.low && x.tail == y.tail;
}

// The first count bytes at p (at most 8) as the top bytes of a big-endian integer.
quint64 packed(const uchar *p, std::size_t count)
{
    if (count == 0)
        return 0;
    const quint64 all = qFromBigEndian<quint64>(p);
    return count >= 8 ? all : all & (~quint64(0) << (8 * (8 - count)));
}

// Asks for the memory at p ahead of its use, where the compiler can: the loops below go
// through the keys and names in an order of their own, and would else wait for each in turn.
inline void prefetch(const void *p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Every key in one buffer of bytes, in an encoding that keeps their order and halves most of
// them: a code unit below 0xFF is one byte, any other is 0xFF and its two bytes, high first.
struct SortKeys {
    std::vector<uchar> bytes;

    // Appends key; gives its place for KeyWindow::key.
    quint64 append(const std::u16string &key)
    {
        const std::size_t start = bytes.size();
        for (const char16_t unit : key) {
            if (unit < 0xFF) {
                bytes.push_back(uchar(unit));
            } else {
                bytes.push_back(0xFF);
                bytes.push_back(uchar(unit >> 8));
                bytes.push_back(uchar(unit & 0xFF));
            }
        }
        return (quint64(start) << KeyLengthBits) | quint64(bytes.size() - start);
    }

    void finish() { bytes.resize(bytes.size() + WindowBytes); } // a window can be read anywhere

    const uchar *at(const KeyWindow &window, std::size_t depth) const
    {
        return bytes.data() + (window.key >> KeyLengthBits) + depth;
    }

    void load(KeyWindow &window, std::size_t depth) const
    {
        const std::size_t length = window.key & ((quint64(1) << KeyLengthBits) - 1);
        const std::size_t left = depth < length ? length - depth : 0;
        const uchar *p = at(window, std::min(depth, length));
        window.high = packed(p, std::min<std::size_t>(left, 8));
        window.low = packed(p + 8, left > 8 ? std::min<std::size_t>(left - 8, 8) : 0);
        window.tail = quint32(std::min(left, WindowBytes + 1));
    }
};

constexpr std::ptrdiff_t PrefetchDistance = 16;

} // namespace

std::vector<quint32> orderByKeys(qsizetype count, const NameAt &nameAt, KeyWriter appendKey)
{
    const auto size = std::size_t(count);
    std::vector<KeyWindow> windows(size);
    {
        SortKeys keys;
        std::u16string key;
        for (std::size_t i = 0; i < size; ++i) {
            key.clear();
            appendKey(nameAt(qsizetype(i)), key);
            // The names of a folder are much alike; room that the keys do not fill is never
            // touched, and costs no memory.
            if (i == 0)
                keys.bytes.reserve(size * (key.size() + 8) + WindowBytes);
            windows[i].key = keys.append(key);
            windows[i].index = quint32(i);
        }
        keys.finish();

        // Sorts by one window at a time; a run of names that agree in it (and go on beyond it)
        // is sorted again by the next window. Names whose keys are equal are ordered by their
        // code units.
        struct Run {
            std::size_t begin;
            std::size_t end;
            std::size_t depth;
        };
        std::vector<Run> runs{{0, size, 0}};
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            const auto first = windows.begin() + std::ptrdiff_t(run.begin);
            const auto last = windows.begin() + std::ptrdiff_t(run.end);
            for (auto w = first; w != last; ++w) {
                if (last - w > PrefetchDistance)
                    prefetch(keys.at(*(w + PrefetchDistance), run.depth));
                keys.load(*w, run.depth);
            }
            // A long run often shares its start ("teil" of "teil12.drw.3"): nothing to sort there.
            if (std::adjacent_find(first, last, [](const KeyWindow &x, const KeyWindow &y) {
                    return !sameWindow(x, y);
                }) != last)
                std::sort(first, last, windowLess);
            for (auto group = first; group != last;) {
                auto next = group + 1;
                while (next != last && sameWindow(*group, *next))
                    ++next;
                if (next - group > 1) {
                    if (group->tail > WindowBytes) {
                        runs.push_back({std::size_t(group - windows.begin()),
                                        std::size_t(next - windows.begin()), run.depth + WindowBytes});
                    } else {
                        std::sort(group, next, [&nameAt](const KeyWindow &x, const KeyWindow &y) {
                            return nameAt(qsizetype(x.index)) < nameAt(qsizetype(y.index));
                        });
                    }
                }
                group = next;
            }
        }
    } // the keys are gone before the order is made

    std::vector<quint32> order(size);
    for (std::size_t i = 0; i < size; ++i)
        order[i] = windows[i].index;
    return order;
}

void sortByKeys(QStringList &names, KeyWriter appendKey)
{
    std::vector<quint32> order = orderByKeys(
        names.size(), [&names](qsizetype i) { return names.at(i); }, appendKey);
    // In place, one cycle of the order at a time: position i takes the name at order[i]; a
    // position that holds its name is marked by order[i] == i.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == i)
            continue;
        QString first = std::move(names[qsizetype(i)]);
        std::size_t at = i;
        while (order[at] != i) {
            const std::size_t from = order[at];
            names[qsizetype(at)] = std::move(names[qsizetype(from)]);
            order[at] = quint32(at);
            at = from;
        }
        names[qsizetype(at)] = std::move(first);
        order[at] = quint32(at);
    }
}

} // namespace detail

} // namespace blattwart
