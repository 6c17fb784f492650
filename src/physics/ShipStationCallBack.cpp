// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/ShipStationCallBack.h"

#include "scene/Movable_Mesh.h"

namespace vessa::physics {

btScalar ShipStationCallBack::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* colObj0Wrap, int, int,
                                              const btCollisionObjectWrapper* colObj1Wrap, int, int) {
    if (!colObj0Wrap || !colObj1Wrap) {
        return 0;
    }
    const btCollisionObject* a = colObj0Wrap->getCollisionObject();
    const btCollisionObject* b = colObj1Wrap->getCollisionObject();
    const btCollisionObject* shipBody = ship.rigidBody;
    const btCollisionObject* stationBody = station.rigidBody;
    const bool shipAndStation = (a == shipBody && b == stationBody) || (a == stationBody && b == shipBody);
    if (!shipAndStation || !shipBody || !stationBody) {
        return 0;
    }
    // Force the sign rather than toggle it: every contact point of one test, and every later frame
    // of touching, leaves the ship heading away from the station along the way it was driven.
    float v = ship.speed;
    if (ship.movingForward) {
        if (v > 0) {
            v = -v;
        }
    } else if (!(v > 0)) {
        v = v * -1.0f;
    }
    ship.speed = v;
    return 1;
}

} // namespace vessa::physics
