// SPDX-License-Identifier: MIT
#include "fontsahead.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace blattwart {

FontsAhead::FontsAhead()
{
#ifndef Q_OS_WIN // as the images (see ImagesAhead), filled where first used there
    try {
        m_filler = std::thread([] { QFontDatabase::families(); });
    } catch (const std::system_error &) {
        // No thread to be had (a limit of processes, of address space).
    }
#endif
}

FontsAhead::~FontsAhead()
{
    if (m_filler.joinable())
        m_filler.join();
}

} // namespace blattwart
