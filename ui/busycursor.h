// SPDX-License-Identifier: MIT
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace blattwart {

// The busy cursor over the program's windows while it lives: made before a sweep or a folder
// listing, gone after it. The window system shows it at once (no event loop runs meanwhile), so
// a user sees it when the work takes longer than a moment. Nested ones stack.
class BusyCursor final {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

} // namespace blattwart
