// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/CenteredCursor.h"

#include "platform/Input.h"

#include <cmath>

namespace vessa::scene {

// Turns the cursor's absolute position into one frame's offset from the window centre, reading it
// before moving it back.
CenteredCursor readCenteredCursor(platform::Input& input, int windowWidth, int windowHeight, float xWindow,
                                  float yWindow) {
    CenteredCursor c{};
    input.getCursorPos(c.x, c.y);
    c.centerX = static_cast<float>(windowWidth / 2);
    c.centerY = static_cast<float>(windowHeight / 2);
    input.setCursorPos(c.centerX, c.centerY);
    // With width 800 and xWindow 0.5, an offset of exactly 200 still counts; 201 becomes no
    // motion.
    if (std::abs(c.x - c.centerX) > c.centerX * xWindow) {
        c.x = c.centerX;
    }
    if (std::abs(c.y - c.centerY) > c.centerY * yWindow) {
        c.y = c.centerY;
    }
    return c;
}

} // namespace vessa::scene
