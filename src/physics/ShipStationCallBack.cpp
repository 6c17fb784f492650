#include "physics/ShipStationCallBack.h"

ShipStationCallBack* shipStationCallbackInstance() {
    static ShipStationCallBack instance;
    return &instance;
}

btScalar ShipStationCallBack::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                              const btCollisionObjectWrapper*, int, int) {
    return 0; // TODO: the bounce rule
}
