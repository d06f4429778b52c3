// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Every text the handlers show in the status line, in one place: the handlers set them, the
// window's layout makes room for the longest of them, and the tests expect them from here.
// tests/handlers/statustexts_test.cpp pins each to its spelling.

namespace blattwart {

// The file-click handler's verdicts on the selected drawing.
inline constexpr char16_t MatchText[] = u"OK! Zeichnung enthält Modell gleichen Namens";
inline constexpr char16_t MismatchText[] = u"Achtung : Zeichnung enthält Modell NICHT gleichen Namens";
inline constexpr char16_t DrawingUnreadableText[] = u"Zeichnung nicht lesbar !";

// When the picked drive cannot be read.
inline constexpr char16_t DriveUnavailableText[] = u"Laufwerk nicht verfügbar !";

// When the opened folder cannot be read.
inline constexpr char16_t FolderUnreadableText[] = u"Verzeichnis nicht lesbar !";

// When the saved folder and drive could not be read at the start.
inline constexpr char16_t SettingsUnreadableText[] = u"Einstellungen nicht lesbar !";

// The sweep's summary, "12 files checked, 2 nicht lesbar, 1 nicht gefunden": the count as the
// counter label holds it, then the drawings not read and those not found, each only when there
// are any.
inline constexpr char16_t FilesCheckedText[] = u" files checked";
inline constexpr char16_t NotReadCountText[] = u" nicht lesbar";
inline constexpr char16_t NotFoundCountText[] = u" nicht gefunden";

inline QString sweepSummaryText(const QString &checked, qsizetype unreadable, qsizetype missing)
{
    QString text = checked + QString::fromUtf16(FilesCheckedText);
    if (unreadable > 0)
        text += QStringLiteral(", ") + QString::number(unreadable) + QString::fromUtf16(NotReadCountText);
    if (missing > 0)
        text += QStringLiteral(", ") + QString::number(missing) + QString::fromUtf16(NotFoundCountText);
    return text;
}

} // namespace blattwart
