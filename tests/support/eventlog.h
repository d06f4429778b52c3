// SPDX-License-Identifier: MIT
#pragma once

#include <handlers/handlers.h>

#include <QString>
#include <QStringList>

namespace blattwart::test {

// The chain of events that ran, one entry per event: "Form1.Load", "Form1.Unload",
// "Drive1.Change", "Dir1.Change", "File1.Click", "cmd_check.Click" or "List1.Click", with one
// leading '>' per level of nesting. A user picking a readable drive logs
// {"Drive1.Change", ">Dir1.Change"}. The in-memory controls keep one; the real window's is
// given to Form1::setEventObserver through observer().
class EventLog final {
public:
    // depth: the number of handlers running around the event.
    void note(Event event, int depth);
    Handlers::Observer observer();

    const QStringList &entries() const { return m_entries; }
    int count(Event event) const; // the entries of event, at any depth
    QStringList take();           // the entries so far; the log starts afresh
    void clear() { m_entries.clear(); }

    static QString name(Event event);

private:
    QStringList m_entries;
};

} // namespace blattwart::test
