// SPDX-License-Identifier: MIT
#include "progress.h"

namespace blattwart::cli {

Progress::Progress(OutputChannel &err, bool enabled)
    : m_err(err)
    , m_enabled(enabled)
    , m_nextDraw(Clock::now() + interval) // a run that ends at once shows nothing
{
}

void Progress::update(qsizetype done, qsizetype found)
{
    if (!m_enabled)
        return;
    const Clock::time_point now = Clock::now();
    if (now < m_nextDraw)
        return;
    // Counted from this draw, so a late one is not followed by a burst.
    m_nextDraw = now + interval;
    const QByteArray text = QByteArray::number(done) + " of " + QByteArray::number(found) + " files";
    QByteArray line = '\r' + text;
    // Blanks cover the tail of a longer earlier text: 13 characters after 15 get 2.
    if (text.size() < m_shownLength)
        line += QByteArray(m_shownLength - text.size(), ' ');
    m_shownLength = text.size();
    m_err.write(line);
    m_err.flush();
}

void Progress::erase()
{
    // Nothing is on the screen, which also holds whenever progress is disabled.
    if (m_shownLength == 0)
        return;
    // The second CR puts the cursor back at the start for the text that follows.
    m_err.write(QByteArray('\r' + QByteArray(m_shownLength, ' ') + '\r'));
    m_err.flush();
    m_shownLength = 0;
}

} // namespace blattwart::cli
