// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ContactsReportedTo.h"

#include "app/GameRules.h"
#include "scene/Mesh.h"

using vessa::scene::Mesh;

namespace vessa::app {

namespace {

// The game Bullet's contacts go to while a ContactsReportedTo lives (see there why it is static).
GameState* reportedTo = nullptr;

Mesh* meshOf(const btCollisionObjectWrapper* wrapper) {
    return static_cast<Mesh*>(wrapper->getCollisionObject()->getUserPointer());
}

bool onContactAdded(btManifoldPoint&, const btCollisionObjectWrapper* object0, int, int,
                    const btCollisionObjectWrapper* object1, int, int) {
    if (reportedTo) {
        shipContact(*reportedTo, meshOf(object0), meshOf(object1));
    }
    return false;
}

} // namespace

ContactsReportedTo::ContactsReportedTo(GameState& state)
    : previousState(reportedTo), previousCallback(gContactAddedCallback) {
    reportedTo = &state;
    gContactAddedCallback = onContactAdded;
}

ContactsReportedTo::~ContactsReportedTo() {
    reportedTo = previousState;
    gContactAddedCallback = previousCallback;
}

} // namespace vessa::app
