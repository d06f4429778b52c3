// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace blattwart {

// Where a control shows its text when it is given geometry, and the box that text takes there,
// as the control's style lays it out. The window grows its layout until every box lies inside
// its place.
struct TextPlace {
    QRect contents; // where the control shows text, inside its frame and margins
    QRect text;     // the box the text takes, from the font's metrics and its ink
    // Where the text's ink may go: inside the control's frame with a pixel clear of it (the
    // whole control for a label without a frame), and where the ink really goes, measured on the
    // pixels of the text drawn at the control's device pixel ratio.
    QRect clear;
    QRect ink;

    bool fits() const { return contents.contains(text) && (ink.isEmpty() || clear.contains(ink)); }
};

TextPlace labelTextPlace(const QLabel &label, QSize size, const QString &text);
TextPlace buttonTextPlace(const QPushButton &button, QSize size);
TextPlace lineEditTextPlace(const QLineEdit &edit, QSize size, const QString &text);
TextPlace comboTextPlace(const QComboBox &combo, QSize size, const QString &text);

// The ink of text drawn in widget's font from the origin of its baseline, in widget's pixels
// rounded outward, as the screen shows it at widget's device pixel ratio. Empty for a text
// without ink.
QRect inkOnBaseline(const QWidget &widget, const QString &text);
// The advance of text in widget's font (QFontMetrics::horizontalAdvance), measured with its
// ink and kept with it: the layout asks for both at every step.
int textAdvance(const QWidget &widget, const QString &text);

// How far the drive list's text stands in from the left edge of its field, so that a focus
// frame drawn along the field's edge keeps a pixel clear of it.
inline constexpr int ComboTextInset = 2;

} // namespace blattwart
