// SPDX-License-Identifier: MIT
#include "layoutscale.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace blattwart {

QRect scaledPlace(const QRect &place, double scale)
{
    return {int(std::lround(place.x() * scale)), int(std::lround(place.y() * scale)),
            int(std::ceil(place.width() * scale - 1e-9)), int(std::ceil(place.height() * scale - 1e-9))};
}

double metricsGrowth(const std::vector<TextNeed> &texts)
{
    // Frames and margins keep their size as the layout grows: what grows is the rest.
    double growth = 1.0;
    for (const TextNeed &t : texts) {
        const double width = double(t.advance) / t.lines + t.fixed.width();
        const double height = t.lineHeight > 0 ? double(t.lineHeight * t.lines + t.fixed.height()) : 0.0;
        growth = std::max({growth, width / t.size.width(), height / t.size.height()});
        // A framed control: its line's ink and the pixel clear of the frame.
        if (t.framed && t.inkHeight > 0) {
            const int fixedAroundInk = t.size.height() - t.clearHeight;
            growth = std::max(growth, double(t.inkHeight + fixedAroundInk) / t.size.height());
        }
    }
    return growth;
}

double layoutScale(double needed, const std::function<bool(double scale)> &textsFit)
{
    // The steps stop a quarter above what the metrics ask for: a font that fits nowhere near what
    // its metrics say keeps that bound rather than a window many times its size. Whether the
    // screen holds it is the question of screenFit and shrunkFontSize.
    constexpr int Steps = 32;
    const double bound = std::max(needed * 1.25, 1.0);
    for (int step = int(std::floor(needed * Steps)); step <= int(std::floor(bound * Steps)); ++step) {
        const double scale = std::max(1.0, double(step) / Steps);
        if (textsFit(scale))
            return scale;
    }
    qWarning("blattwart: the texts of the window do not fit its layout even at %.2f, as far as it grows", bound);
    return bound;
}

double screenFit(QSize available, const QMargins &frame)
{
    return std::min(double(available.width() - frame.left() - frame.right()) / LayoutSize.width(),
                    double(available.height() - frame.top() - frame.bottom()) / LayoutSize.height());
}

std::optional<double> shrunkFontSize(const LayoutFont &font, double shrink,
                                     const std::function<bool(double size)> &textsFitAt)
{
    for (double factor = shrink; factor > 0.1; factor *= 0.96) {
        const double size = font.inPoints
            ? std::max(1.0, std::floor(font.size * factor * font.devicePixelsPerUnit)) / font.devicePixelsPerUnit
            : double(std::max(1, int(font.size * factor)));
        if (textsFitAt(size))
            return size;
    }
    return std::nullopt;
}

double proportionalFontSize(const LayoutFont &font, double shrink)
{
    return font.inPoints ? font.size * shrink : double(std::max(1, int(font.size * shrink)));
}

} // namespace blattwart
