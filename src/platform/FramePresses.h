// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <bitset>

namespace vessa::platform {

// Remembers which keys (or mouse buttons) went down since the last clear. The game reads its
// keys once a frame; at a few frames a second a tap can start and end between two reads, and
// only the remembered press lets it count.
class FramePresses {
public:
    // GLFW key codes run up to GLFW_KEY_LAST; mouse buttons stay far below.
    static constexpr int kCodes = GLFW_KEY_LAST + 1;

    // A code outside the range (GLFW_KEY_UNKNOWN) is ignored.
    void press(int code);
    void clear() { pressed.reset(); }
    // Whether the key went down since the last clear.
    bool wentDown(int code) const;

private:
    std::bitset<kCodes> pressed;
};

} // namespace vessa::platform
