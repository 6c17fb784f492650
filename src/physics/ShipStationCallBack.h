// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <btBulletDynamicsCommon.h>

// Makes the ship bounce off the station: forces the sign of its speed for every contact point.
class ShipStationCallBack : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* colObj0Wrap, int partId0,
                             int index0, const btCollisionObjectWrapper* colObj1Wrap, int partId1,
                             int index1) override;
};
