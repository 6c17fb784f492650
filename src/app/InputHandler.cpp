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

using vessa::scene::Screen;

namespace vessa::app {

namespace {

using vessa::platform::PadAction;

// A latched input acts once per press: on the first frame it is down.
bool latched(bool down, bool& latch) {
    // Letting go re-arms the latch, so the next press acts again.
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

// Away from a playing screen (focus lost, window minimised) the game pauses as F1 does.
bool playerLeftWhilePlaying(const GameState& state) {
    return state.input->windowLeft() && state.screens.playing();
}

} // namespace

bool InputHandler::pressed(vessa::platform::Input& input, int key) {
    return latched(input.getKey(key) != 0, latches.keys[key]);
}

bool InputHandler::pressed(vessa::platform::Input& input, int key, const GLFWgamepadstate& pad, PadAction action) {
    // Both latches are updated before the results are joined. With a short-circuit, a key and a
    // pad button going down together would act twice: the key on this frame, and the pad, its
    // latch still open, on the next.
    const bool byKey = pressed(input, key);
    const bool byPad =
        latched(vessa::platform::padActionDown(pad, action), latches.padActions[static_cast<std::size_t>(action)]);
    return byKey || byPad;
}

bool InputHandler::keyLatched(int key) const {
    return latches.keys.at(static_cast<std::size_t>(key));
}

bool InputHandler::padActionLatched(PadAction action) const {
    return latches.padActions.at(static_cast<std::size_t>(action));
}

bool cursorWanted(const ScreenMachine& screens) {
    // A pause already counts as not playing, so the cursor is back before help covers the scene.
    return !screens.playing();
}

void InputHandler::processInput(GameState& state) {
    vessa::platform::Input* input = state.input;
    const GLFWgamepadstate pad = vessa::platform::readPad(*input);
    // Written anew on every call, so a false set elsewhere before this does not last.
    state.running = input->getKey(GLFW_KEY_ESCAPE) == 0 && !latches.padQuit.held(pad, input->seconds());

    // The screen is tested first, so Enter and its pad action touch their latches only while game
    // over is shown.
    if (state.screens.shown() == Screen::GameOver && pressed(*input, GLFW_KEY_ENTER, pad, PadAction::PlayAgain)) {
        restartGame(state);
        input->setCursorVisible(cursorWanted(state.screens));
        return;
    }

    // Taken before any event is sent, since a change of screen alters playing(). The pause that
    // follows makes it false, so one departure sends one event.
    const bool left = playerLeftWhilePlaying(state);
    // A press and a departure on the same frame send a single event; two would pause and at once
    // undo it.
    if (pressed(*input, GLFW_KEY_F1, pad, PadAction::Help) || left) {
        changeScreen(state, ScreenEvent::HelpPressed);
    }
    for (const Switch& row : switches()) {
        if (pressed(*input, row.key, pad, row.padAction)) {
            if (row.flag) {
                state.*row.flag = !(state.*row.flag);
            }
            if (row.onPress) {
                row.onPress(state);
            }
        }
    }

    state.shipControl = input->getMouseButton(GLFW_MOUSE_BUTTON_RIGHT) == 0 && !vessa::platform::padFreeCameraHeld(pad);
    // Set last, because help or a switch row may just have changed the screen.
    input->setCursorVisible(cursorWanted(state.screens));
}

} // namespace vessa::app
