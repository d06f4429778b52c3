// SPDX-License-Identifier: MIT
#include "separatorcharacter.h"

namespace blattwart::cli {

// Windows hands the arguments over in UTF-16.
std::optional<QChar> singleCharacter(const QString &argument) { return singleCodeUnit(argument); }

} // namespace blattwart::cli
