// SPDX-License-Identifier: MIT
#include "handlers.h"

#include <utility>

namespace blattwart {

// Maps each window event to one call of its handler, passing the parts of the context that handler
// takes. A control set by a handler can raise another event, which re-enters run before the outer
// call returns; m_depth counts these levels.
Handlers::Handlers(Controls &controls, HandlerContext context)
    : m_controls(controls)
    , m_context(std::move(context))
{
}

void Handlers::run(Event event)
{
    // Told before the increment, so a user's event reports 0 and one raised inside its handler
    // reports 1.
    if (m_observer)
        m_observer(event, m_depth);
    ++m_depth;
    Controls &c = m_controls;
    const HandlerContext &context = m_context;
    switch (event) {
    case Event::Load:
        // Without a store, startFolder is not opened either.
        if (context.store)
            loadHandler(c, *context.store, context.restoreProbe ? context.restoreProbe : context.dirExists,
                        context.style, context.startFolder);
        break;
    case Event::Unload:
        if (context.store)
            unloadHandler(c, *context.store, context.closeAllForms, context.tellUser);
        break;
    case Event::DriveChange: driveChangeHandler(c, context.style, context.dirExists); break;
    case Event::FolderChange: folderChangeHandler(c, context.style); break;
    case Event::FileClick: fileClickHandler(c, context.style, context.wait); break;
    case Event::SweepClick:
        sweepHandler(c, context.style, sweepChecksInFlight(), context.dirExists, context.wait);
        break;
    case Event::MismatchClick: mismatchClickHandler(c); break;
    }
    // The cases leave by break, not return: a return inside the switch would skip this and leave
    // later events reported one level too deep.
    --m_depth;
}

} // namespace blattwart
