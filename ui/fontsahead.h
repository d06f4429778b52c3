// SPDX-License-Identifier: MIT
#pragma once

#include <engine/threadstart.h>

namespace blattwart {

// Fills Qt's font database on a thread of its own while the window makes its first controls:
// reading the system's font configuration and its fonts takes more than ten milliseconds
// at the start, which the first text measured would otherwise wait for from scratch. Qt's
// font database is safe on any thread; the window's first use of it waits for the filling
// under Qt's own lock. Where no thread can be started, and on Windows, the first use fills it,
// as ever.
class FontsAhead final {
public:
    FontsAhead();
    ~FontsAhead(); // waits for the thread
    FontsAhead(const FontsAhead &) = delete;
    FontsAhead &operator=(const FontsAhead &) = delete;

private:
    ThreadGroup m_filler{1};
};

} // namespace blattwart
