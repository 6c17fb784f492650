// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <functional>
#include <vector>

namespace vessa::platform {

// The joysticks in the order they were plugged in, so that the first one plugged in plays and
// keeps playing while others come and go. Those plugged in before the game started come first,
// in the order GLFW found them. GLFW gives a joystick the lowest free slot, so a slot number
// says nothing about when it came: a pad pulled out and plugged in again may take a lower slot
// than one that stayed.
class PadPlugOrder {
public:
    // A joystick arrived in this GLFW slot (once per arrival; a repeat changes nothing).
    void plugged(int joystick);
    void pulledOut(int joystick);
    // Reads the first joystick in plugging order that `read` can read as a gamepad (GLFW's
    // glfwGetGamepadState, in the game): false when none can.
    bool readFirst(const std::function<bool(int, GLFWgamepadstate&)>& read, GLFWgamepadstate& state) const;
    const std::vector<int>& joysticks() const { return order; }

private:
    std::vector<int> order;
};

} // namespace vessa::platform
