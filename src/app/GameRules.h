// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::scene {
class Mesh;
}

namespace vessa::app {

struct GameState;

// A contact of two meshes' bodies: the ship at the station fills up its life, the ship at
// anything else leaves the station and touches it (the waste pass collects what was touched).
void shipContact(GameState& state, scene::Mesh* a, scene::Mesh* b);

// One tick of the game: the ship or the free camera, the game-over check, the followers, the
// station's body and bounce, a new field when the last one is gone, and last the collection.
void updateGame(GameState& state, double delta);
// Takes the waste the ship has touched out of the game; away from the station each piece counts
// and gives life back. Nothing is taken while a full-window screen is up: the player sees it go.
void collectTouchedWaste(GameState& state);
void restartGame(GameState& state);
// The HUD's distance figure for a ship this far from the station: 0 inside the home zone
// (closer than twice startDistance), otherwise how far beyond startDistance, in whole units.
int distanceFigure(float distance, double startDistance);

} // namespace vessa::app
