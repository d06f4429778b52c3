// SPDX-License-Identifier: MIT
#pragma once

#include "drawingfile.h"

#include <sys/stat.h>

namespace blattwart::detail {

// What a file of this mode is, when it is no regular file (drawingfile_posix.cpp).
RegularFileRead::Kind fileKindOf(mode_t mode);

} // namespace blattwart::detail
