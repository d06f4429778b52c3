// SPDX-License-Identifier: MIT
#include "fontsahead.h"
#include "platformquirks.h"

#include <QFontDatabase>
#include <QStringList>

namespace blattwart {

FontsAhead::FontsAhead()
{
    // Without a thread (a limit of processes, of address space, or where the platform's Qt
    // does not take it, as the images: see ImagesAhead) the first use fills it.
    if (readsAheadOnThreads())
        m_filler.start([] { QFontDatabase::families(); });
}

FontsAhead::~FontsAhead() = default;

} // namespace blattwart
