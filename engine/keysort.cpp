// SPDX-License-Identifier: MIT
#include "keysort.h"

#include "threadstart.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace blattwart::detail {

namespace {

// A name's place in the sort: the next bytes of its key from some depth on, packed into two
// integers whose order is the order of those bytes, and how many bytes are left.
constexpr std::size_t WindowBytes = 16;

struct Window {
    quint64 high;  // bytes 0 to 7 of the window, the first in the top bits
    quint64 low;   // bytes 8 to 15
    quint32 index; // of the name
    quint32 tail;  // bytes left from the window's start, at most WindowBytes + 1
};

bool windowLess(const Window &x, const Window &y)
{
    if (x.high != y.high)
        return x.high < y.high;
    if (x.low != y.low)
        return x.low < y.low;
    // A key that ends within the window is followed by padding zeros: the shorter key, a
    // prefix of the longer one then, comes first, as in the plain order of the bytes.
    return x.tail < y.tail;
}

bool sameWindow(const Window &x, const Window &y)
{
    return x.high == y.high && x.low == y.low && x.tail == y.tail;
}

// Byte at of the window (0 to 15).
Q_ALWAYS_INLINE uchar byteOf(const Window &w, unsigned at)
{
    return at < 8 ? uchar(w.high >> (56 - 8 * at)) : uchar(w.low >> (56 - 8 * (at - 8)));
}

// The first count bytes at p (at most 8) as the top bytes of a big-endian integer.
Q_ALWAYS_INLINE quint64 packed(const uchar *p, std::size_t count)
{
    if (count == 0)
        return 0;
    const quint64 all = qFromBigEndian<quint64>(p);
    return count >= 8 ? all : all & (~quint64(0) << (8 * (8 - count)));
}

// Asks for the memory at p ahead of its use, where the compiler can: the windows are read
// again in an order of their own, and would else wait for each key in turn.
inline void prefetch(const void *p)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The keys of all the names, made in stretches of the names, one stretch on each thread, and left
// where they were made.
class KeyParts {
public:
    KeyParts(std::size_t count, unsigned parts) : m_parts(parts), m_firsts(parts + 1)
    {
        for (unsigned part = 0; part <= parts; ++part)
            m_firsts[part] = first(count, parts, part);
    }

    // The first name of a stretch: the names are shared out evenly.
    static std::size_t first(std::size_t count, unsigned parts, unsigned part) { return count * part / parts; }

    SortKeys &part(unsigned part) { return m_parts[part]; }

    // The key of the name at index, and its length.
    Q_ALWAYS_INLINE const uchar *key(std::size_t index, std::size_t &length) const
    {
        unsigned part = 0;
        while (index >= m_firsts[part + 1])
            ++part;
        const SortKeys &keys = m_parts[part];
        const std::size_t local = index - m_firsts[part];
        const std::size_t start = keys.start(local);
        length = keys.end(local) - start;
        return keys.bytes() + start;
    }

    // Where the place of the name's key is kept, to be asked for ahead.
    const std::size_t *placeOf(std::size_t index) const
    {
        unsigned part = 0;
        while (index >= m_firsts[part + 1])
            ++part;
        return m_parts[part].ends() + (index - m_firsts[part]);
    }

private:
    std::vector<SortKeys> m_parts;
    std::vector<std::size_t> m_firsts;
};

Q_ALWAYS_INLINE void load(const KeyParts &keys, Window &w, std::size_t depth)
{
    std::size_t length = 0;
    const uchar *key = keys.key(w.index, length);
    const std::size_t left = depth < length ? length - depth : 0;
    const uchar *p = key + std::min(depth, length);
    w.high = packed(p, std::min<std::size_t>(left, 8));
    w.low = packed(p + 8, left > 8 ? std::min<std::size_t>(left - 8, 8) : 0);
    w.tail = quint32(std::min(left, WindowBytes + 1));
}

// A stretch of the windows that agree in their keys' bytes before the window at depth, and in
// the window's bytes before byte at.
struct Run {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
    unsigned at;
    std::size_t size() const { return end - begin; }
};

// Up to this many windows are sorted by comparison, within the caches.
constexpr std::size_t ComparedRun = 64;
// From this many windows a run is spread over its buckets in place: a copy beside it would hold
// as much memory again as all the windows (24 MB for a million names), and a run this long
// does not fit the caches either way. Shorter runs go through a copy, which is faster.
constexpr std::size_t SpreadInPlaceFrom = 32768;

// Sorts runs of the windows, on one thread.
class RunSorter {
public:
    RunSorter(Window *windows, const KeyParts &keys, const EqualKeyLess &equalKeyLess)
        : m_windows(windows), m_keys(keys), m_equalKeyLess(equalKeyLess)
    {
    }

    // Sorts run. When smallRuns is given, the runs of fewer than largeFrom windows that come
    // up on the way are left for later, into smallRuns.
    void sort(const Run &run, std::size_t largeFrom = 0, std::vector<Run> *smallRuns = nullptr)
    {
        m_runs.push_back(run);
        while (!m_runs.empty()) {
            const Run next = m_runs.back();
            m_runs.pop_back();
            if (smallRuns && next.size() < largeFrom)
                smallRuns->push_back(next);
            else if (next.size() <= ComparedRun || next.at >= WindowBytes)
                compare(next);
            else
                distribute(next);
        }
    }

private:
    // Sorts the run by its windows' bytes; those that agree in all of them go on at the next
    // window of their keys, or, where the keys end there, by equalKeyLess.
    void compare(const Run &run)
    {
        Window *const first = m_windows + run.begin;
        Window *const last = m_windows + run.end;
        std::sort(first, last, windowLess);
        std::size_t deeper = m_deeper.size();
        for (Window *group = first; group != last;) {
            Window *next = group + 1;
            while (next != last && sameWindow(*group, *next))
                ++next;
            if (next - group > 1) {
                if (group->tail > WindowBytes) {
                    m_deeper.push_back({std::size_t(group - m_windows), std::size_t(next - m_windows),
                                        run.depth + WindowBytes, 0});
                } else {
                    std::sort(group, next, [this](const Window &x, const Window &y) {
                        return m_equalKeyLess(x.index, y.index);
                    });
                }
            }
            group = next;
        }
        // The keys of the groups that go on are read in two sweeps, so that their memory is
        // asked for all at once: where each key lies, then the key.
        for (std::size_t g = deeper; g < m_deeper.size(); ++g)
            for (std::size_t i = m_deeper[g].begin; i < m_deeper[g].end; ++i)
                prefetch(m_keys.placeOf(m_windows[i].index));
        for (std::size_t g = deeper; g < m_deeper.size(); ++g)
            for (std::size_t i = m_deeper[g].begin, length = 0; i < m_deeper[g].end; ++i)
                prefetch(m_keys.key(m_windows[i].index, length) + m_deeper[g].depth);
        for (; deeper < m_deeper.size(); ++deeper) {
            const Run &group = m_deeper[deeper];
            for (std::size_t i = group.begin; i < group.end; ++i)
                load(m_keys, m_windows[i], group.depth);
            m_runs.push_back(group);
        }
        m_deeper.clear();
    }

    // Spreads the run over buckets by its windows' byte at, each bucket a run of its own that
    // goes on at the next byte. Bytes that all the windows share are passed over.
    void distribute(const Run &run)
    {
        Window *const first = m_windows + run.begin;
        Window *const last = m_windows + run.end;
        std::array<std::size_t, 256> counts{};
        for (const Window *w = first; w != last; ++w)
            ++counts[byteOf(*w, run.at)];
        if (counts[byteOf(*first, run.at)] == run.size()) {
            quint64 high = 0;
            quint64 low = 0;
            for (const Window *w = first; w != last; ++w) {
                high |= w->high ^ first->high;
                low |= w->low ^ first->low;
            }
            unsigned at = run.at + 1;
            while (at < WindowBytes && byteOf(Window{high, low, 0, 0}, at) == 0)
                ++at;
            m_runs.push_back({run.begin, run.end, run.depth, at});
            return;
        }
        std::array<std::size_t, 256> places{};
        std::size_t place = 0;
        for (std::size_t b = 0; b < counts.size(); ++b) {
            places[b] = place;
            place += counts[b];
        }
        if (run.size() >= SpreadInPlaceFrom) {
            spreadInPlace(first, counts, places, run.at);
        } else {
            if (m_scratch.size() < run.size())
                m_scratch.resize(run.size());
            for (const Window *w = first; w != last; ++w)
                m_scratch[places[byteOf(*w, run.at)]++] = *w;
            std::copy(m_scratch.data(), m_scratch.data() + run.size(), first);
        }
        std::size_t begin = run.begin;
        for (const std::size_t count : counts) {
            if (count > 1)
                m_runs.push_back({begin, begin + count, run.depth, run.at + 1});
            begin += count;
        }
    }

    // Moves each window of the run starting at first to its bucket's stretch (bucket b starts at
    // places[b] and holds counts[b]): each window taken out of a stretch not yet filled goes
    // into the next free place of its own bucket, taking out the window found there, until one
    // belongs where the first was taken.
    static void spreadInPlace(Window *first, const std::array<std::size_t, 256> &counts,
                              std::array<std::size_t, 256> next, unsigned at)
    {
        std::array<std::size_t, 256> ends{};
        for (std::size_t b = 0, place = 0; b < counts.size(); ++b) {
            place += counts[b];
            ends[b] = place;
        }
        for (std::size_t b = 0; b < counts.size(); ++b) {
            while (next[b] < ends[b]) {
                Window w = first[next[b]];
                for (unsigned home = byteOf(w, at); home != b; home = byteOf(w, at))
                    std::swap(w, first[next[home]++]);
                first[next[b]++] = w;
            }
        }
    }

    Window *m_windows;
    const KeyParts &m_keys;
    const EqualKeyLess &m_equalKeyLess;
    std::vector<Run> m_runs;
    std::vector<Run> m_deeper;
    std::vector<Window> m_scratch;
};

// Below this many names one thread sorts them faster than several start.
constexpr std::size_t SeveralThreadsFrom = 16384;
constexpr unsigned MostThreads = 8;

unsigned threadsFor(std::size_t count)
{
    return count < SeveralThreadsFrom ? 1 : unsigned(std::clamp(processorCount(), 1, int(MostThreads)));
}

// Runs work(part, begin, end) for threads stretches of [0, count), the stretches of KeyParts,
// each on a thread of its own (the calling thread takes the first); a stretch whose thread
// cannot be started is done by the calling thread.
template <class Work>
void onThreads(std::size_t count, unsigned threads, const Work &work)
{
    const auto stretch = [&](unsigned part) {
        work(part, KeyParts::first(count, threads, part), KeyParts::first(count, threads, part + 1));
    };
    ThreadGroup helpers(int(threads) - 1);
    unsigned part = 1;
    while (part < threads && helpers.start([&stretch, part] { stretch(part); }))
        ++part;
    stretch(0);
    for (; part < threads; ++part)
        stretch(part);
    helpers.joinAll();
}

// Sorts the windows on several threads: one spreads them until the runs are small, then each
// thread takes the largest run left.
void sortOnThreads(Window *windows, std::size_t count, const KeyParts &keys, const EqualKeyLess &equalKeyLess,
                   unsigned threads)
{
    std::vector<Run> smallRuns;
    RunSorter(windows, keys, equalKeyLess).sort({0, count, 0, 0}, count / (8 * threads), &smallRuns);
    std::sort(smallRuns.begin(), smallRuns.end(),
              [](const Run &x, const Run &y) { return x.size() > y.size(); });
    std::atomic<std::size_t> taken{0};
    onThreads(count, threads, [&](unsigned, std::size_t, std::size_t) {
        RunSorter sorter(windows, keys, equalKeyLess);
        for (std::size_t i = taken++; i < smallRuns.size(); i = taken++)
            sorter.sort(smallRuns[i]);
    });
}

} // namespace

void SortKeys::reserve(std::size_t count)
{
    m_ends.reserve(count);
    // The keys of a folder's names are a few dozen bytes; room they leave is never touched, and
    // longer ones grow the buffer.
    constexpr std::size_t BytesEach = 32;
    if (m_capacity - m_size < count * BytesEach)
        grow(count * BytesEach);
}

void SortKeys::grow(std::size_t room)
{
    const std::size_t capacity = std::max(2 * m_capacity, m_size + room + WindowBytes);
    // Not filled with zeros first: a large buffer's pages are only touched as keys go in.
    std::unique_ptr<uchar[]> bytes = std::make_unique_for_overwrite<uchar[]>(capacity);
    if (m_size > 0)
        std::memcpy(bytes.get(), m_bytes.get(), m_size);
    m_bytes = std::move(bytes);
    m_capacity = capacity;
}

void SortKeys::finish()
{
    if (m_capacity - m_size < WindowBytes)
        grow(WindowBytes);
    std::memset(m_bytes.get() + m_size, 0, WindowBytes);
}

std::vector<quint32> orderByKeys(std::size_t count, const KeyMaker &addKey, const EqualKeyLess &equalKeyLess)
{
    const unsigned threads = threadsFor(count);
    // Each thread makes the keys of a stretch of the names, then the windows of those keys; the
    // windows' memory is first touched there, too.
    KeyParts keys(count, threads);
    const auto windows = std::make_unique_for_overwrite<Window[]>(count);
    onThreads(count, threads, [&](unsigned part, std::size_t begin, std::size_t end) {
        SortKeys &partKeys = keys.part(part);
        partKeys.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i)
            addKey(i, partKeys);
        partKeys.finish();
        for (std::size_t i = begin; i < end; ++i) {
            windows[i].index = quint32(i);
            load(keys, windows[i], 0);
        }
    });
    if (threads > 1)
        sortOnThreads(windows.get(), count, keys, equalKeyLess, threads);
    else
        RunSorter(windows.get(), keys, equalKeyLess).sort({0, count, 0, 0});

    std::vector<quint32> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = windows[i].index;
    return order;
}

} // namespace blattwart::detail
