// SPDX-License-Identifier: MIT
// The scale search of the window's layout on made-up measures: no window, no font.
#include <ui/layoutscale.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace blattwart {
namespace {

TEST(ScaledPlace, RoundsEdgesAndRoundsSizesUp)
{
    const struct {
        QRect place;
        double scale;
        QRect expected;
    } cases[] = {
        {{16, 328, 473, 17}, 1.0, {16, 328, 473, 17}},
        {{16, 328, 473, 17}, 1.5, {24, 492, 710, 26}},    // 709.5 and 25.5 rounded up
        {{296, 16, 193, 25}, 1.25, {370, 20, 242, 32}},   // 241.25 and 31.25 up: enough stays enough
        {{0, 0, 502, 352}, 0.5, {0, 0, 251, 176}},
        {{16, 0, 473, 17}, 1.0 / 3, {5, 0, 158, 6}},      // 157.67 and 5.67 up
    };
    for (const auto &c : cases)
        EXPECT_EQ(scaledPlace(c.place, c.scale), c.expected) << c.scale;
}

// A label 97 by 17 with a pixel of margin on each side, its text on one line.
TextNeed label(int advance, int lineHeight)
{
    return {{97, 17}, {2, 2}, advance, 1, lineHeight, false, 17, 0};
}

TEST(MetricsGrowth, IsWhatTheNeediestTextAsksForAndNeverBelowOne)
{
    const struct {
        const char *what;
        std::vector<TextNeed> texts;
        double expected;
    } cases[] = {
        {"no texts", {}, 1.0},
        {"texts that fit", {label(80, 13), label(95, 15)}, 1.0},
        // 190 of width and 2 of margin in 97.
        {"a line too wide", {label(80, 13), label(190, 13)}, 192.0 / 97},
        // 2 lines of 20 and 2 of margin in 17, the widest need being less.
        {"lines too high", {{{97, 17}, {2, 2}, 60, 2, 20, false, 17, 0}}, 42.0 / 17},
        // two lines: half the advance each
        {"a text over two lines", {{{193, 33}, {0, 0}, 300, 2, 16, false, 33, 0}}, 1.0},
        {"over two lines, still too wide", {{{193, 33}, {0, 0}, 500, 2, 16, false, 33, 0}}, 250.0 / 193},
        // The status line asks for its ink alone, not its line's height.
        {"the status line's line height", {{{473, 17}, {2, 2}, 300, 1, 0, false, 17, 0}}, 1.0},
        // Framed: ink 16 high, the place 19 high of which 13 are clear of the frame: 16 + 6 in 19.
        {"ink against a frame", {{{257, 19}, {6, 4}, 100, 1, 14, true, 13, 16}}, 22.0 / 19},
        {"ink within the frame", {{{257, 19}, {6, 4}, 100, 1, 14, true, 13, 12}}, 1.0},
        {"unframed ink does not count", {{{257, 19}, {6, 4}, 100, 1, 14, false, 13, 30}}, 1.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(metricsGrowth(c.texts), c.expected) << c.what;
}

TEST(LayoutScale, IsTheSmallestStepOfAThirtySecondAtWhichTheTextsFit)
{
    const struct {
        const char *what;
        double needed;
        double fitsFrom; // the texts fit at this scale and above
        double expected;
    } cases[] = {
        {"a font that fits", 1.0, 0.0, 1.0},
        {"never below 1", 0.8, 0.0, 1.0},
        {"the metrics' growth, rounded down to a step", 1.2, 1.1875, 1.1875},
        {"steps up until the texts fit", 1.2, 1.3, 1.3125},
        {"as far as a quarter above the growth", 1.2, 1.5, 1.5},
        {"beyond: the bound", 1.2, 1.6, 1.5},
        {"a font that fits nowhere: the bound", 2.0, 1000.0, 2.5},
    };
    for (const auto &c : cases) {
        std::vector<double> asked;
        const double scale = layoutScale(c.needed, [&](double s) {
            asked.push_back(s);
            return s >= c.fitsFrom;
        });
        EXPECT_DOUBLE_EQ(scale, c.expected) << c.what;
        ASSERT_FALSE(asked.empty()) << c.what;
        EXPECT_GE(asked.front(), 1.0) << c.what;
        EXPECT_LE(asked.back(), std::max(1.0, c.needed * 1.25)) << c.what;
        for (std::size_t i = 1; i < asked.size(); ++i)
            EXPECT_NEAR(asked[i] - asked[i - 1], 1.0 / 32, 1e-12) << c.what;
    }
}

TEST(ScreenFit, IsTheLargerScaleThatTheAvailableAreaHoldsWithTheFrame)
{
    EXPECT_DOUBLE_EQ(screenFit({1004, 704}, {}), 2.0);
    EXPECT_DOUBLE_EQ(screenFit({1920, 1040}, {0, 30, 0, 0}), 1010.0 / 352);   // the height bounds it
    EXPECT_DOUBLE_EQ(screenFit({640, 1040}, {4, 30, 4, 4}), 632.0 / 502);     // the width bounds it
    EXPECT_LT(screenFit({400, 300}, {}), 1.0);
}

TEST(ShrunkFontSize, TriesWholeDevicePixelsFromTheProportionalSizeDown)
{
    // 9 pt at 96 dpi and a device pixel ratio of 3: 4 device pixels a point.
    const LayoutFont points{9, true, 4.0};
    std::vector<double> tried;
    const auto fitsBelow = [&tried](double limit) {
        return [&tried, limit](double size) {
            tried.push_back(size);
            return size <= limit;
        };
    };
    // Shrunk by 0.9: 32.4 device pixels, 32 of them: 8 pt; then 4 % less a step.
    EXPECT_EQ(shrunkFontSize(points, 0.9, fitsBelow(100)), 8.0);
    EXPECT_EQ(tried, std::vector<double>{8.0});
    tried.clear();
    const std::optional<double> smaller = shrunkFontSize(points, 0.9, fitsBelow(7.5));
    ASSERT_TRUE(smaller);
    EXPECT_EQ(*smaller, 7.25); // 0.9 * 0.96^2 * 36 = 29.9: 29 device pixels
    EXPECT_EQ(tried, (std::vector<double>{8.0, 7.75, 7.25}));
    for (double size : tried)
        EXPECT_DOUBLE_EQ(size * 4.0, double(int(size * 4.0))) << "a whole number of device pixels";
    EXPECT_FALSE(shrunkFontSize(points, 0.9, fitsBelow(0)));
    EXPECT_DOUBLE_EQ(proportionalFontSize(points, 0.9), 8.1);

    // A font in pixels: whole pixels, at least one.
    const LayoutFont pixels{12, false, 1.0};
    tried.clear();
    EXPECT_EQ(shrunkFontSize(pixels, 0.5, fitsBelow(5)), 5.0);
    EXPECT_EQ(tried, (std::vector<double>{6.0, 5.0}));
    EXPECT_DOUBLE_EQ(proportionalFontSize(pixels, 0.5), 6.0);
    EXPECT_DOUBLE_EQ(proportionalFontSize(pixels, 0.01), 1.0);
}

} // namespace
} // namespace blattwart
