#pragma once
#include <btBulletDynamicsCommon.h>

bool onContactAdded(btManifoldPoint& contactPoint, const btCollisionObjectWrapper* object0, int partId0, int index0,
                    const btCollisionObjectWrapper* object1, int partId1, int index1);
void updateGame(double delta);
void restartGame();
