// SPDX-License-Identifier: MIT
#pragma once

namespace blattwart {

// Makes Qt's own texts German, as every text of the window is, whatever the system's language:
// the model-name box's context menu ("Rückgängig", "Ausschneiden", ...), the message box's
// buttons. Qt's German translation (qtbase_de.qm) is built into the Windows program and comes
// from Qt's translations folder on Linux (Debian's qt6-translations-l10n). Installed once per
// application; without the file Qt's texts stay English. Call it with an application running.
void useGermanQtTexts();

} // namespace blattwart
