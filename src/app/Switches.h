// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/GameState.h"
#include "platform/GamepadLayout.h"

#include <string>
#include <vector>

namespace vessa::app {

// A switch the player flips with a key or a pad button, once per press.
struct Switch {
    int key; // GLFW's key code
    vessa::platform::PadAction padAction;
    // Flipped on each press; null where the press does something else than flip a flag.
    bool GameState::*flag;
    // Runs after the flip, or alone where there is no flag; may be null.
    void (*onPress)();
    // The switch's line on the help screen.
    const char* helpLine;
};

// Every switch, in the order of the help screen's lines; presses in one frame act in this order.
// A new switch is one more row here.
const std::vector<Switch>& switches();

// The help screen's list of keys: the help lines of the switches, one a line.
std::string switchHelpText();

} // namespace vessa::app
