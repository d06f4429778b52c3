// SPDX-License-Identifier: MIT
#include "imagesahead.h"

#include "builtimages.h"
#include "platformquirks.h"

#include <QPixmap>

#include <algorithm>

namespace blattwart {

ImagesAhead::ImagesAhead(std::vector<Wanted> wanted)
    : m_wanted(std::move(wanted))
{
    std::vector<std::promise<QImage>> promises(m_wanted.size());
    std::vector<std::future<QImage>> read;
    for (std::promise<QImage> &promise : promises)
        read.push_back(promise.get_future());
    // Without a thread (a limit of processes, of address space, or where the platform's Qt
    // does not take it) take() reads them.
    if (readsAheadOnThreads()
        && m_reader.start([wanted = m_wanted, promises = std::move(promises)]() mutable {
               for (std::size_t i = 0; i < wanted.size(); ++i)
                   promises[i].set_value(builtImage(wanted[i].first, wanted[i].second));
           }))
        m_read = std::move(read);
}

ImagesAhead::~ImagesAhead() = default;

QImage ImagesAhead::take(const QString &name, int scale)
{
    const auto found = std::find(m_wanted.begin(), m_wanted.end(), Wanted(name, scale));
    const std::size_t index = std::size_t(found - m_wanted.begin());
    if (index < m_read.size() && m_read[index].valid())
        return m_read[index].get(); // given once: waits for it, then leaves it invalid
    return builtImage(name, scale);
}

QIcon ImagesAhead::takeIcon(const QString &name)
{
    QIcon icon;
    for (int scale = 1; scale <= BuiltImageScales; ++scale)
        icon.addPixmap(QPixmap::fromImage(take(name, scale)));
    return icon;
}

} // namespace blattwart
