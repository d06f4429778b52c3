// SPDX-License-Identifier: MIT
#include <ui/textplaces.h>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace blattwart {
namespace {

const char *const Texts[] = {
    "Achtung : Zeichnung enthält Modell NICHT gleichen Namens",
    "Modellname:",
    "ÄGgjpq",
    "/Äg",
};

// The measurements are kept per font: a widget whose font changes is measured in its new font,
// and in its old one again once it has that back.
TEST(TextMeasures, FollowTheWidgetsFont)
{
    QLabel label;
    QFont small(QStringLiteral("DejaVu Sans"), 9);
    QFont large = small;
    large.setPointSize(18);
    for (const char *utf8 : Texts) {
        const QString text = QString::fromUtf8(utf8);
        label.setFont(small);
        const int smallAdvance = textAdvance(label, text);
        const QRect smallInk = inkOnBaseline(label, text);
        EXPECT_EQ(smallAdvance, label.fontMetrics().horizontalAdvance(text)) << utf8;

        label.setFont(large);
        EXPECT_EQ(textAdvance(label, text), label.fontMetrics().horizontalAdvance(text)) << utf8;
        EXPECT_GT(textAdvance(label, text), smallAdvance) << utf8;
        EXPECT_GT(inkOnBaseline(label, text).height(), smallInk.height()) << utf8;

        label.setFont(small);
        EXPECT_EQ(textAdvance(label, text), smallAdvance) << utf8;
        EXPECT_EQ(inkOnBaseline(label, text), smallInk) << utf8;
    }
}

// Fonts that differ only in how they are hinted can draw their ink apart; each is measured.
TEST(TextMeasures, KeepFontsApartThatDifferOnlyInTheirHinting)
{
    QLabel label;
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QString text = QString::fromUtf8(Texts[0]);
    for (const QFont::HintingPreference hinting : {QFont::PreferNoHinting, QFont::PreferFullHinting}) {
        font.setHintingPreference(hinting);
        label.setFont(font);
        EXPECT_EQ(textAdvance(label, text), label.fontMetrics().horizontalAdvance(text)) << int(hinting);
    }
}

} // namespace
} // namespace blattwart
