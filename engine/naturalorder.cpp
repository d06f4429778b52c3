#include "folderlisting.h"
#include "naturalorder.h"
#include "text.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace blattwart {

namespace {

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    // A byte of a name that is no valid UTF-8 sorts as its Windows-1252 character, as it is shown.
    if (c >= 0xDC80 && c <= 0xDCFF)
        c = windows1252Character(uchar(c - 0xDC00));
    // The simple case folding of a BMP character stays in the BMP; lone surrogates stay.
    return char16_t(QChar::toCaseFolded(char32_t(c)));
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

// The primary natural order, without the tie-break: <0, 0 or >0. Must agree with comparing
// the sort keys by their code units.
int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[j].unicode();
        if (isDigit(ca) && isDigit(cb)) {
            const DigitRun ra = digitRun(a, i);
            const DigitRun rb = digitRun(b, j);
            if (ra.length() != rb.length())
                return ra.length() < rb.length() ? -1 : 1;
            for (qsizetype k = 0; k < ra.length(); ++k) {
                const char16_t da = a[ra.first + k].unicode();
                const char16_t db = b[rb.first + k].unicode();
                if (da != db)
                    return da < db ? -1 : 1;
            }
            i = ra.end;
            j = rb.end;
            continue;
        }
        // A digit run ranks as the character "0" against any other character.
        const char16_t ka = isDigit(ca) ? u'0' : folded(ca);
        const char16_t kb = isDigit(cb) ? u'0' : folded(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

namespace detail {

void appendNaturalSortKey(QStringView name, std::u16string &key)
{
    qsizetype i = 0;
    while (i < name.size()) {
        const char16_t c = name[i].unicode();
        if (!isDigit(c)) {
            key.push_back(folded(c));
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
    // The keys of all names in one buffer, sorted through small index records: a large folder's
    // comparisons then stay in the cache instead of chasing one allocation per key.
    struct Entry {
        std::size_t offset;
        std::size_t length;
        qsizetype index;
    };
    std::u16string keys;
    std::vector<Entry> entries;
    entries.reserve(std::size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::size_t offset = keys.size();
        detail::appendNaturalSortKey(names[i], keys);
        entries.push_back({offset, keys.size() - offset, i});
    }
    const std::u16string_view all(keys);
    std::sort(entries.begin(), entries.end(), [&](const Entry &x, const Entry &y) {
        const int primary = all.substr(x.offset, x.length).compare(all.substr(y.offset, y.length));
        if (primary != 0)
            return primary < 0;
        return names[x.index] < names[y.index];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const Entry &entry : entries)
        sorted.append(std::move(names[entry.index]));
    names = std::move(sorted);
}

} // namespace blattwart
