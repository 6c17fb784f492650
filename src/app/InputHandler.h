// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/GamepadLayout.h"
#include "platform/Gl.h"
#include "platform/PadQuitHold.h"

#include <array>

namespace vessa::app {

struct GameState;
class ScreenMachine;

// The cursor is hidden while the ship or the free camera is steered (the game re-centres it every
// frame) and shown on the help, information and game-over screens.
bool cursorWanted(const ScreenMachine& screens);

// Reads the player's keys, buttons and pad once a frame into the game. A new handler starts with
// no latch, as at the program's start.
class InputHandler {
public:
    // Escape, Enter on the game-over screen, the switch keys, the camera swap and the right mouse button.
    void processInput(GameState& state);

    // Whether a key, or a pad action, is latched: it acted on its press and is still held since.
    bool keyLatched(int key) const;
    bool padActionLatched(vessa::platform::PadAction action) const;

private:
    bool pressed(vessa::platform::Input& input, int key);
    // The key or its gamepad action. Both latches follow their own input, so a key and a pad
    // button pressed together act once, and neither acts again while it is held.
    bool pressed(vessa::platform::Input& input, int key, const GLFWgamepadstate& pad,
                 vessa::platform::PadAction action);

    // What the handler remembers between frames: which inputs have acted on their press, and how
    // long the pad's quit has been held.
    struct Latches {
        std::array<bool, GLFW_KEY_LAST + 1> keys{};
        // The gamepad's switches and screens are latched like keys, one latch per action.
        std::array<bool, vessa::platform::kPadActionCount> padActions{};
        vessa::platform::PadQuitHold padQuit;
    };
    Latches latches;
};

} // namespace vessa::app
