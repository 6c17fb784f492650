// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScreenChange.h"

#include "app/GameState.h"
#include "platform/Input.h"
#include "scene/Movable_Mesh.h"

namespace vessa::app {

// Runs one event through the screen machine, then applies the returned effects to the ship and the
// cursor. The screen changes even when there is no ship or input service; only their effects are
// skipped.
void changeScreen(ScreenEvent event) {
    const ScreenEffects effects = gameState.screens.change(event);
    if (vessa::scene::Movable_Mesh* ship = gameState.ship.get()) {
        if (effects.stopShip) {
            ship->speed = 0.0f;
        }
        if (effects.stopPitch) {
            ship->pitchRate = 0.0f;
        }
    }
    if (effects.centreCursor && gameState.input) {
        gameState.input->setCursorPos(gameState.windowWidth / 2, gameState.windowHeight / 2);
    }
}

} // namespace vessa::app
