// SPDX-License-Identifier: MIT
#pragma once

#include <engine/drawingcheck.h>
#include <engine/pathprobe.h>

#include <QString>

// blattwart-check goes through folders held open (engine/folderlisting.h's OpenFolder), so that
// a tree of any depth is gone through; these reach a single PATH at any depth the same way.
namespace blattwart::cli {

// What a PATH is (see probePath): given as typed, resolved as resolvePath made it absolute. A
// path longer than the system takes is asked of its folder, opened in steps.
PathProbe probeAtAnyDepth(const QString &given, const QString &resolved);

// The check of a drawing at path, of any length: a drawing deeper than the longest path the
// system takes is opened relative to its folder.
CheckResult checkDrawingAtAnyDepth(const QString &path);

} // namespace blattwart::cli
