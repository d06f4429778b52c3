// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace blattwart {

// Qt 6.4's painter takes a device pixel ratio below 1 for 1, while the window and its backing
// store are sized at the smaller ratio: with QT_SCALE_FACTOR=0.5 the widgets are painted at full
// size into a window of half the size, which shows only its top left corner. A factor below 1
// is therefore raised to 1 before the application reads it (the window then has its full size,
// as at 1). Returns the factor asked for where it raised it. Read as Qt reads it: a number,
// spaces around it allowed; Qt ignores what is no number or not above 0, and so does this.
// Header-only: the test programs' main calls it too, before their application.
inline std::optional<double> raiseScaleFactorBelowOne()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return std::nullopt;
    bool ok = false;
    const double factor = qgetenv("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || !(factor > 0) || factor >= 1)
        return std::nullopt;
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("1"));
    return factor;
}

} // namespace blattwart
