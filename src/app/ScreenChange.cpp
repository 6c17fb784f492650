// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenChange.h"

#include "app/GameState.h"
#include "platform/Input.h"
#include "scene/Movable_Mesh.h"

namespace vessa::app {

void changeScreen(GameState& state, ScreenEvent event) {
    const ScreenEffects effects = state.screens.change(event);
    if (vessa::scene::Movable_Mesh* ship = state.ship.get()) {
        if (effects.stopShip) {
            ship->speed = 0.0f;
        }
        if (effects.stopPitch) {
            ship->pitchRate = 0.0f;
        }
    }
    if (effects.centreCursor && state.input) {
        state.input->setCursorPos(state.windowWidth / 2, state.windowHeight / 2);
    }
}

} // namespace vessa::app
