// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace blattwart::detail {

// The sort keys of many names, one after the other in one buffer of bytes, in an encoding that
// keeps the order of their code units and halves most of them: a unit below 0xFF is one byte,
// any other is 0xFF and its two bytes, high first.
class SortKeys {
public:
    // One key being written, into room made for it ahead.
    class Key {
    public:
        void put(char16_t unit)
        {
            if (unit < 0xFF) {
                *m_at++ = uchar(unit);
            } else {
                m_at[0] = 0xFF;
                m_at[1] = uchar(unit >> 8);
                m_at[2] = uchar(unit & 0xFF);
                m_at += 3;
            }
        }

    private:
        friend class SortKeys;
        explicit Key(uchar *at) : m_at(at) {}
        uchar *m_at;
    };

    // Room for count keys of the common length.
    void reserve(std::size_t count);

    // The next name's key, with room for the key of a name of units code units: a unit gives
    // at most six bytes (a lone digit gives "0", two units of its count, and itself).
    Key startKey(std::size_t units)
    {
        const std::size_t room = 6 * units;
        if (m_capacity - m_size < room)
            grow(room);
        return Key(m_bytes.get() + m_size);
    }
    void endKey(const Key &key)
    {
        m_size = std::size_t(key.m_at - m_bytes.get());
        m_ends.push_back(m_size);
    }

    std::size_t count() const { return m_ends.size(); }
    std::size_t start(std::size_t index) const { return index == 0 ? 0 : m_ends[index - 1]; }
    std::size_t end(std::size_t index) const { return m_ends[index]; }
    const uchar *bytes() const { return m_bytes.get(); }
    const std::size_t *ends() const { return m_ends.data(); }
    // Pads the buffer so that sixteen bytes can be read from any key's start.
    void finish();

private:
    void grow(std::size_t room);

    std::unique_ptr<uchar[]> m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    std::vector<std::size_t> m_ends; // where each key ends, in the names' order
};

// Adds the key of the name at index to keys; called on several threads at once for a long list.
using KeyMaker = std::function<void(std::size_t index, SortKeys &keys)>;
// Whether the name at index a goes before the one at index b, for names with equal keys; called
// on several threads at once for a long list.
using EqualKeyLess = std::function<bool(quint32 a, quint32 b)>;

// The order of count names by the plain byte order of their keys, names with equal keys by
// equalKeyLess: the indexes of the names, first to last. Each key is made once, by addKey.
// Sorts small records of a sixteen-byte window of each key by their bytes, a byte at a time,
// until a run of them fits the caches, then by comparison; only names that agree in a window
// read the next window of their keys. A long list is sorted on several threads.
std::vector<quint32> orderByKeys(std::size_t count, const KeyMaker &addKey, const EqualKeyLess &equalKeyLess);

} // namespace blattwart::detail
