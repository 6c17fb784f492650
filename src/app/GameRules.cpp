#include "app/GameRules.h"

bool onContactAdded(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                    int) {
    return false;
}
void updateGame(double) {}
void restartGame() {}
