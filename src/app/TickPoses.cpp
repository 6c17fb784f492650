// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TickPoses.h"

#include "app/GameState.h"
#include "scene/Camera.h"
#include "scene/Linked_Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/Transform.h"

#include <btBulletDynamicsCommon.h>

namespace vessa::app {

namespace {

using vessa::scene::Mesh;

// A pose that moved further than this in one tick jumped (R, a restart, a camera swap's new
// eye): it is drawn where it landed, not on the way there. Flight covers a tenth of this a tick
// at a speed that takes a minute of W to build.
constexpr float kJumpDistance = 20.0f;

// The meshes whose poses are blended, in the order of MovingPoses::Moving.
std::array<const Mesh*, MovingPoses::kMovingMeshes> movingMeshes(const GameState& g) {
    return {g.ship.get(),       g.arrow.get(), g.shipSpotlightMesh.get(), g.shipWindow.get(), g.stationPropeller.get(),
            g.stationDish.get()};
}

// The pose of the ship's body, which may stand apart from the ship's own matrix.
std::optional<glm::mat4> shipBodyPose(const GameState& g) {
    const Mesh* ship = g.ship.get();
    if (!ship || !ship->rigidBody || !ship->rigidBody->getMotionState()) {
        return std::nullopt;
    }
    btTransform pose;
    ship->rigidBody->getMotionState()->getWorldTransform(pose);
    return vessa::scene::fromBullet(pose);
}

bool jumped(const glm::mat4& from, const glm::mat4& to) {
    return glm::length(glm::vec3(to[3]) - glm::vec3(from[3])) > kJumpDistance;
}

glm::mat4 between(const glm::mat4& from, const glm::mat4& to, float blend) {
    return jumped(from, to) ? to : vessa::scene::blendPose(from, to, blend);
}

} // namespace

MovingPoses TickPoses::now(const GameState& g) {
    MovingPoses p;
    const auto meshes = movingMeshes(g);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i]) {
            p.meshes[i] = meshes[i]->modelMatrix;
        }
    }
    p.shipBody = shipBodyPose(g);
    p.view = g.viewMatrix;
    p.camera = g.currentCamera;
    if (p.camera) {
        p.eye = p.camera->position;
    }
    return p;
}

void TickPoses::rememberPrevious(const GameState& game) {
    previous = now(game);
    havePrevious = true;
}

MovingPoses TickPoses::drawnAt(const GameState& game, float blend) const {
    const MovingPoses latest = now(game);
    if (!havePrevious) {
        return latest;
    }
    MovingPoses drawn = latest;
    for (std::size_t i = 0; i < drawn.meshes.size(); ++i) {
        drawn.meshes[i] = between(previous.meshes[i], latest.meshes[i], blend);
    }
    if (previous.shipBody && latest.shipBody) {
        drawn.shipBody = between(*previous.shipBody, *latest.shipBody, blend);
    }
    // A swapped camera starts from its own new place, not from the other camera's.
    const bool sameEye = previous.camera == latest.camera && glm::length(latest.eye - previous.eye) <= kJumpDistance;
    if (sameEye && previous.view != latest.view) {
        // The view matrix is the inverse of the eye's pose, and the eye's pose is what moves smoothly.
        const glm::mat4 eyePose =
            vessa::scene::blendPose(glm::inverse(previous.view), glm::inverse(latest.view), blend);
        drawn.view = glm::inverse(eyePose);
        drawn.eye = glm::mix(previous.eye, latest.eye, blend);
    }
    return drawn;
}

} // namespace vessa::app
