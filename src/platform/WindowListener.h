// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {

// What the game hears from its window besides the player's input: a new size, a new content
// scale (moved to another monitor, or the monitor's scale changed), and that the window lost its
// picture (uncovered, restored) and must be drawn again.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // In pixels of the framebuffer; a minimised window reports 0 x 0.
    virtual void framebufferResized(int width, int height) = 0;
    virtual void contentScaleChanged(float scaleX, float scaleY) = 0;
    virtual void pictureLost() = 0;
};

} // namespace vessa::platform
