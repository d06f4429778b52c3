// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

namespace blattwart {

// The search for the scale of the window's layout, on the measures of its texts alone: how far
// the font asks the layout to grow, the smallest step at which every text fits, how far the
// screen lets it grow, and the font that a layout shrunk to the screen still fits. The window
// (Form1) measures its controls and asks; nothing here needs a widget.

// The layout's size at scale 1, which every place of it is given against.
inline constexpr QSize LayoutSize(502, 352);

// A place of the layout grown (or shrunk) by scale: edges rounded, sizes rounded up, so that a
// size that is just enough stays enough; at scale 1 the place is unchanged.
QRect scaledPlace(const QRect &place, double scale);

// What one text of the layout needs, measured in its place at scale 1.
struct TextNeed {
    QSize size;      // of its control's place
    QSize fixed;     // of that place which is not the text's: frames and margins, which keep their size
    int advance = 0; // of the text on one line
    int lines = 1;   // that the text may take in its place
    int lineHeight = 0; // of its font; 0: only its ink counts (the status line, see StatusLine)
    bool framed = false; // whether its ink must keep clear of a frame...
    int clearHeight = 0; // ...within this height of the place
    int inkHeight = 0;   // of its line's ink; 0: no ink
};

// The growth that the texts' metrics ask for at least, against their places at scale 1: the
// height of a text's lines and of its ink with a pixel clear of a frame, and the width of its
// one line (or of its lines end to end). At least 1.
double metricsGrowth(const std::vector<TextNeed> &texts);

// From the growth the metrics ask for, the smallest step of 1/32 (never below 1) at which
// textsFit holds, the steps stopping a quarter above the growth; where none fits, that bound
// (and a warning on standard error).
double layoutScale(double needed, const std::function<bool(double scale)> &textsFit);

// The largest scale at which the layout and the window's frame lie within the available area.
double screenFit(QSize available, const QMargins &frame);

// The window's font, as the scale search changes its size: in points or in pixels, and how many
// device pixels each of its units is.
struct LayoutFont {
    double size = 0;
    bool inPoints = true;
    double devicePixelsPerUnit = 1;
};

// Where the layout shrinks by shrink (below 1) to fit the screen: its font's sizes to try, from
// the proportional size down by 4 % a step (in points a whole number of device pixels: Tahoma
// at a fraction of one spaces its letters unevenly). The first at which textsFitAt holds, or
// none where none does (down to a tenth of the font's size).
std::optional<double> shrunkFontSize(const LayoutFont &font, double shrink,
                                     const std::function<bool(double size)> &textsFitAt);
// The font's size shrunk in proportion alone, where no smaller size fits the texts.
double proportionalFontSize(const LayoutFont &font, double shrink);

} // namespace blattwart
