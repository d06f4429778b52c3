#pragma once

class QLabel;
class QString;

namespace blattwart {

// Lets screen readers take the status line for what it is: a status bar whose name is its
// text. Call it before the label takes its first text.
void makeStatusLineAccessible(QLabel &statusLine);

// Shows text in the status line and tells screen readers of the new name, so that they read
// it out.
void setStatusLineText(QLabel &statusLine, const QString &text);

} // namespace blattwart
