// SPDX-License-Identifier: MIT
#include "eventlog.h"

#include <utility>

namespace blattwart::test {

// Keeps events as text, so that a test can compare a whole chain, nesting included, with a list of
// strings. note puts one '>' per level before the name and count skips them again, so both rely on
// name giving the same text for an event.
QString EventLog::name(Event event)
{
    switch (event) {
    case Event::Load: return QStringLiteral("Form1.Load");
    case Event::Unload: return QStringLiteral("Form1.Unload");
    case Event::DriveChange: return QStringLiteral("Drive1.Change");
    case Event::FolderChange: return QStringLiteral("Dir1.Change");
    case Event::FileClick: return QStringLiteral("File1.Click");
    case Event::SweepClick: return QStringLiteral("cmd_check.Click");
    case Event::MismatchClick: return QStringLiteral("List1.Click");
    }
    return QString::number(int(event));
}

void EventLog::note(Event event, int depth)
{
    m_entries.append(QString(depth, QLatin1Char('>')) + name(event));
}

Handlers::Observer EventLog::observer()
{
    // Captures this, so the log must outlive every copy of the observer.
    return [this](Event event, int depth) { note(event, depth); };
}

int EventLog::count(Event event) const
{
    const QString entry = name(event);
    int found = 0;
    for (const QString &logged : m_entries) {
        qsizetype depth = 0;
        while (depth < logged.size() && logged.at(depth) == QLatin1Char('>'))
            ++depth;
        // For ">>Dir1.Change" depth is 2 here, and "Dir1.Change" is compared.
        if (QStringView(logged).mid(depth) == entry)
            ++found;
    }
    return found;
}

QStringList EventLog::take()
{
    return std::exchange(m_entries, {});
}

} // namespace blattwart::test
