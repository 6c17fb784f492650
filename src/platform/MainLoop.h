// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

namespace vessa::platform {

// Runs `frame` until it returns false. On the desktop that is a plain loop and this returns after
// the last frame. A browser page must give the browser its thread back between frames: there
// each frame is one of the page's animation frames, this never returns, and after the last
// frame the program ends (the page shows that it has).
void runFrames(std::function<bool()> frame);

// Waits between frames: the time a frame left of its share of the monitor's picture. The
// browser's animation frames pace the page's frames, so there it waits for nothing.
void waitBetweenFrames(double seconds);

} // namespace vessa::platform
