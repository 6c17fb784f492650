// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <btBulletDynamicsCommon.h>

namespace vessa::scene {
class Mesh;
class Movable_Mesh;
} // namespace vessa::scene

namespace vessa::physics {

// Makes the ship bounce off the station: forces the sign of its speed for every contact point.
class ShipStationCallBack : public btCollisionWorld::ContactResultCallback {
public:
    ShipStationCallBack(vessa::scene::Movable_Mesh& ship, const vessa::scene::Mesh& station)
        : ship(ship), station(station) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* colObj0Wrap, int partId0, int index0,
                             const btCollisionObjectWrapper* colObj1Wrap, int partId1, int index1) override;

private:
    vessa::scene::Movable_Mesh& ship;
    const vessa::scene::Mesh& station;
};

} // namespace vessa::physics
