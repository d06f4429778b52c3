// SPDX-License-Identifier: MIT
#include <ui/fontsahead.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

namespace blattwart {
namespace {

// A text measured on the window's thread while the font database is being filled ahead waits
// for the filling (or fills it itself) and comes out as it does once the database is full.
TEST(FontsAhead, TextMeasuredMeanwhileIsMeasuredAsAfterwards)
{
    const QString text = QStringLiteral("Tool zur Überprüfung ob die Zeichnung ein Modell gleichen Namens enthält");
    int meanwhile = 0;
    {
        const FontsAhead fonts;
        meanwhile = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_GT(meanwhile, 0);
    EXPECT_EQ(QFontMetrics(QApplication::font()).horizontalAdvance(text), meanwhile);
}

} // namespace
} // namespace blattwart
