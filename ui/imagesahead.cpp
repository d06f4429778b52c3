// SPDX-License-Identifier: MIT
#include "imagesahead.h"

#include "builtimages.h"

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
#ifdef Q_OS_WIN
    // Read where they are taken: in the MinGW build (as tested under Wine) reading them on a
    // thread of this program's own crashed inside Qt Core at the thread's end.
    Q_UNUSED(read);
#else
    // Without a thread (a limit of processes, of address space) take() reads them.
    if (m_reader.start([wanted = m_wanted, promises = std::move(promises)]() mutable {
            for (std::size_t i = 0; i < wanted.size(); ++i)
                promises[i].set_value(builtImage(wanted[i].first, wanted[i].second));
        }))
        m_read = std::move(read);
#endif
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
