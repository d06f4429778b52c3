// SPDX-License-Identifier: MIT
#include "fontsahead.h"

#include <QFontDatabase>
#include <QStringList>

namespace blattwart {

FontsAhead::FontsAhead()
{
#ifndef Q_OS_WIN // as the images (see ImagesAhead), filled where first used there
    // Without a thread (a limit of processes, of address space) the first use fills it.
    m_filler.start([] { QFontDatabase::families(); });
#endif
}

FontsAhead::~FontsAhead() = default;

} // namespace blattwart
