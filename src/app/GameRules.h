// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <btBulletDynamicsCommon.h>

namespace vessa::app {

bool onContactAdded(btManifoldPoint& contactPoint, const btCollisionObjectWrapper* object0, int partId0, int index0,
                    const btCollisionObjectWrapper* object1, int partId1, int index1);
// One tick of the game: the ship or the free camera, the game-over check, the followers, the
// station's body and bounce, a new field when the last one is gone, and last the collection.
void updateGame(double delta);
// Takes the waste the ship has touched out of the game; away from the station each piece counts
// and gives life back. Nothing is taken while a full-window screen is up: the player sees it go.
void collectTouchedWaste();
void restartGame();
// The HUD's distance figure for a ship this far from the station: 0 inside the home zone
// (closer than twice startDistance), otherwise how far beyond startDistance, in whole units.
int distanceFigure(float distance, double startDistance);

} // namespace vessa::app
