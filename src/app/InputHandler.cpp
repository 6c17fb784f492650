// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InputHandler.h"

#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/ScreenChange.h"
#include "app/Switches.h"
#include "platform/GamepadLayout.h"
#include "platform/Input.h"
#include "platform/PadQuitHold.h"
#include "scene/Movable_Mesh.h"

#include <array>

using vessa::scene::Screen;

namespace vessa::app {

namespace {

using vessa::platform::PadAction;

// What the handler remembers between frames: which inputs have acted on their press, and how
// long the pad's quit has been held.
struct Latches {
    std::array<bool, GLFW_KEY_LAST + 1> keys{};
    // The gamepad's switches and screens are latched like keys, one latch per action.
    std::array<bool, vessa::platform::kPadActionCount> padActions{};
    vessa::platform::PadQuitHold padQuit;
};

Latches latches;

// A latched input acts once per press: on the first frame it is down.
bool latched(bool down, bool& latch) {
    if (!down) {
        latch = false;
        return false;
    }
    if (latch) {
        return false;
    }
    latch = true;
    return true;
}

bool pressed(int key) {
    return latched(gameState.input->getKey(key) != 0, latches.keys[key]);
}

// The key or its gamepad action. Both latches follow their own input, so a key and a pad
// button pressed together act once, and neither acts again while it is held.
bool pressed(int key, const GLFWgamepadstate& pad, PadAction action) {
    const bool byKey = pressed(key);
    const bool byPad = latched(vessa::platform::padActionDown(pad, action),
                               latches.padActions[static_cast<std::size_t>(action)]);
    return byKey || byPad;
}

// Away from a playing screen (focus lost, window minimised) the game pauses as F1 does.
bool playerLeftWhilePlaying() {
    return gameState.input->windowLeft() && gameState.screens.playing();
}

} // namespace

bool keyLatched(int key) {
    return latches.keys.at(static_cast<std::size_t>(key));
}

bool padActionLatched(PadAction action) {
    return latches.padActions.at(static_cast<std::size_t>(action));
}

void releaseInputLatches() {
    latches = Latches{};
}

bool cursorWanted() {
    return !gameState.screens.playing();
}

void processInput() {
    vessa::platform::Input* input = gameState.input;
    const GLFWgamepadstate pad = vessa::platform::readPad(*input);
    gameState.running = input->getKey(GLFW_KEY_ESCAPE) == 0 && !latches.padQuit.held(pad, input->seconds());

    if (gameState.screens.shown() == Screen::GameOver && pressed(GLFW_KEY_ENTER, pad, PadAction::PlayAgain)) {
        restartGame();
        input->setCursorVisible(cursorWanted());
        return;
    }

    const bool left = playerLeftWhilePlaying();
    if (pressed(GLFW_KEY_F1, pad, PadAction::Help) || left) {
        changeScreen(ScreenEvent::HelpPressed);
    }
    for (const Switch& row : switches()) {
        if (pressed(row.key, pad, row.padAction)) {
            if (row.flag) {
                gameState.*row.flag = !(gameState.*row.flag);
            }
            if (row.onPress) {
                row.onPress();
            }
        }
    }

    gameState.shipControl =
        input->getMouseButton(GLFW_MOUSE_BUTTON_RIGHT) == 0 && !vessa::platform::padFreeCameraHeld(pad);
    input->setCursorVisible(cursorWanted());
}

} // namespace vessa::app
