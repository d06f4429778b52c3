// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QWidget;

// The window's controls with what they show at the start, at the window's places at 100 %, and
// nothing else: no settings, no drive or folder reading, no fitting of the layout to the font,
// no styles of its own; the images read as the window reads them, but at once. The floor
// of what the window's start can cost with these widgets, for folder_open_bench.
std::unique_ptr<QWidget> makeSameWidgets();
