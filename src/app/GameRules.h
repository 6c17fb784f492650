#pragma once
#include <btBulletDynamicsCommon.h>

bool onContactAdded(btManifoldPoint& contactPoint, const btCollisionObjectWrapper* object0, int partId0, int index0,
                    const btCollisionObjectWrapper* object1, int partId1, int index1);
void updateGame(double delta);
void restartGame();
// The HUD's distance figure for a ship this far from the station: 0 inside the home zone
// (closer than twice startDistance), otherwise how far beyond startDistance, in whole units.
int distanceFigure(float distance, double startDistance);
