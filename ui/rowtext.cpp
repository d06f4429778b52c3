// SPDX-License-Identifier: MIT
#include "rowtext.h"

#include <algorithm>

namespace blattwart {

namespace {

constexpr char16_t ControlPictures = 0x2400; // U+2400 "␀" is the sign of U+0000, and so on
constexpr char16_t DeletePicture = 0x2421;
constexpr char16_t NewlinePicture = 0x2424;

// Must accept every character that oneLineText replaces: one missing here would leave through its
// early return unchanged.
bool breaksLine(char16_t c)
{
    return c < 0x20 || c == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

// Replaces one character by one, so the length stays: "a\r\nb" becomes "a␍␊b", with 0x2400 + 0x0D
// giving U+240D and 0x2400 + 0x0A giving U+240A.
QString oneLineText(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return breaksLine(c.unicode()); }))
        return text;
    QString shown = text;
    for (QChar &c : shown) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            c = QChar(char16_t(ControlPictures + u));
        else if (u == 0x7F)
            c = QChar(DeletePicture);
        else if (u == QChar::LineSeparator || u == QChar::ParagraphSeparator)
            c = QChar(NewlinePicture);
    }
    return shown;
}

} // namespace blattwart
