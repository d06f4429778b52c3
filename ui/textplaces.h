#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace blattwart {

// Where a control shows its text when it is given geometry, and the box that text takes there,
// as the control's style lays it out. The window grows its layout until every box lies inside
// its place.
struct TextPlace {
    QRect contents; // where the control shows text, inside its frame and margins
    QRect text;     // the box the text takes, from the font's metrics and its ink

    bool fits() const { return contents.contains(text); }
};

TextPlace labelTextPlace(const QLabel &label, QSize size, const QString &text);
TextPlace buttonTextPlace(const QPushButton &button, QSize size);
TextPlace lineEditTextPlace(const QLineEdit &edit, QSize size, const QString &text);
TextPlace comboTextPlace(const QComboBox &combo, QSize size, const QString &text);

} // namespace blattwart
