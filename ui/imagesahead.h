// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

#include <engine/threadstart.h>

#include <future>
#include <utility>
#include <vector>

namespace blattwart {

// Built images (see builtimages.h) read on a thread of their own, one after the other, while
// the window goes on making its controls and setting up its fonts, which keep the start busy
// far longer: decoding the picture alone takes a couple of milliseconds. take() hands over an
// image as soon as it is read; one not among those read ahead is read there and then, and so
// are all of them where no thread can be started, and on Windows.
class ImagesAhead final {
public:
    using Wanted = std::pair<QString, int>; // a name and a scale, as builtImage takes them

    explicit ImagesAhead(std::vector<Wanted> wanted);
    ~ImagesAhead(); // waits for the thread
    ImagesAhead(const ImagesAhead &) = delete;
    ImagesAhead &operator=(const ImagesAhead &) = delete;

    QImage take(const QString &name, int scale);
    // The image at the scales 1x to 4x as one icon.
    QIcon takeIcon(const QString &name);

private:
    std::vector<Wanted> m_wanted;
    std::vector<std::future<QImage>> m_read; // one per wanted image, while the thread runs
    ThreadGroup m_reader{1};
};

} // namespace blattwart
