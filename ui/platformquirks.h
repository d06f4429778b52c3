// SPDX-License-Identifier: MIT
#pragma once

// What the window does differently where a platform's Qt behaves differently
// (platformquirks_posix.cpp, platformquirks_win.cpp).
namespace blattwart {

// Whether the start reads its built images and fills the font database on threads of its own
// (ImagesAhead, FontsAhead). Not in the MinGW build: as tested under Wine, reading the images
// on a thread of this program's own crashed inside Qt Core at the thread's end; there they are
// read, and the fonts filled, where first used.
bool readsAheadOnThreads();

// Whether text drawn at a device pixel ratio other than 1 can leave glyphs out, so that the
// drive list's label is drawn as outlines there (Windows' scaled text drawing does).
bool scaledTextLosesGlyphs();

} // namespace blattwart
