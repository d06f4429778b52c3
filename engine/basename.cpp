// SPDX-License-Identifier: MIT
#include "basename.h"

namespace blattwart {

QString Zerlege(const QString &Pfad, PathStyle style)
{
    QStringView work(Pfad);
    // Only the second character is tested: "C:" is a drive prefix, so is "x:" of "x:name".
    if (style == PathStyle::Windows && work.size() >= 2 && work[1] == QLatin1Char(':'))
        work = work.mid(2);

    const QChar sep = separator(style);
    for (qsizetype i = work.size() - 1; i >= 0; --i) {
        if (work[i] == QLatin1Char('.')) {
            work.truncate(i); // the dot and all after it go; the scan goes on in front of it
        } else if (work[i] == sep && i != work.size() - 1) {
            return work.mid(i + 1).toString();
        }
        // A separator that is the last character (left by a cut or given) is passed over.
    }
    return work.toString();
}

} // namespace blattwart
