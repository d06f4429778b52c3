// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace blattwart {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C, a closed terminal) into an
// ordinary close of window, so that the unload handler runs and the settings are saved.
// The signal handler only writes a byte to a socket; the close happens in the event loop.
// On Windows, where the window system sends its own close request for the close button and
// Alt+F4, the end of the session (WM_ENDSESSION: logging off, shutting down) closes it.
// The window's property ClosingOnSignalProperty is true during such a close.
void closeOnTermination(QWidget *window);

inline constexpr char ClosingOnSignalProperty[] = "closingOnSignal";

} // namespace blattwart
