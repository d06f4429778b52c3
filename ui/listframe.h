// SPDX-License-Identifier: MIT
#pragma once

class QAbstractScrollArea;
class QWidget;

namespace blattwart {

// The frame of the window's lists: two pixels wide, a thin outline while the list waits and a
// ring in the selection colour while it has the keyboard focus, so that a user sees after Tab
// which list takes the keys. It is painted with whole-pixel fills, which keep every edge at
// fractional scales (a one-pixel line of the style can vanish under the list's contents there).
void setUpListFrame(QAbstractScrollArea &list);

// Paints the frame over the style's; the list calls it after its own paint event.
void paintListFrame(QAbstractScrollArea &list);

// The frame of the model-name box and of the sweep button, one pixel wide, painted the same
// way over the style's after the control paints itself: Windows' style draws them from its
// theme and loses edges of them at fractional scales (125 %, 150 %).
void setUpPixelFrame(QWidget &control);

} // namespace blattwart
