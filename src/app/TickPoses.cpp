// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TickPoses.h"

#include "app/GameState.h"
#include "scene/Camera.h"
#include "scene/Light.h"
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

// The meshes whose poses are blended, in the order of TickPoses::Poses::meshes.
std::array<Mesh*, TickPoses::kMeshes> blendedMeshes() {
    const GameState& g = gameState;
    return {g.ship.get(),       g.arrow.get(),            g.shipSpotlightMesh.get(),
            g.shipWindow.get(), g.stationPropeller.get(), g.stationDish.get()};
}

btMotionState* shipMotion() {
    Mesh* ship = gameState.ship.get();
    return ship && ship->rigidBody ? ship->rigidBody->getMotionState() : nullptr;
}

bool jumped(const glm::mat4& from, const glm::mat4& to) {
    return glm::length(glm::vec3(to[3]) - glm::vec3(from[3])) > kJumpDistance;
}

glm::mat4 between(const glm::mat4& from, const glm::mat4& to, float blend) {
    return jumped(from, to) ? to : vessa::scene::blendPose(from, to, blend);
}

// The spotlights ride on the ship: they follow its drawn pose.
void placeLights() {
    if (gameState.light) {
        gameState.light->update(0.0);
    }
}

} // namespace

TickPoses::Poses TickPoses::current() {
    Poses p;
    const auto meshes = blendedMeshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i]) {
            p.meshes[i] = meshes[i]->modelMatrix;
        }
    }
    if (btMotionState* motion = shipMotion()) {
        btTransform pose;
        motion->getWorldTransform(pose);
        p.shipBody = vessa::scene::fromBullet(pose);
    }
    p.view = gameState.viewMatrix;
    p.camera = gameState.currentCamera;
    if (p.camera) {
        p.eye = p.camera->position;
    }
    return p;
}

void TickPoses::apply(const Poses& p) {
    const auto meshes = blendedMeshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (meshes[i]) {
            meshes[i]->modelMatrix = p.meshes[i];
        }
    }
    if (btMotionState* motion = shipMotion()) {
        btTransform pose;
        vessa::scene::toBullet(p.shipBody, pose);
        motion->setWorldTransform(pose);
    }
    gameState.viewMatrix = p.view;
    if (gameState.currentCamera) {
        gameState.currentCamera->position = p.eye;
    }
    placeLights();
}

void TickPoses::rememberPrevious() {
    previous = current();
    havePrevious = true;
}

void TickPoses::blendIn(float blend) {
    latest = current();
    blended = havePrevious;
    if (!blended) {
        return;
    }
    Poses drawn = latest;
    for (std::size_t i = 0; i < kMeshes; ++i) {
        drawn.meshes[i] = between(previous.meshes[i], latest.meshes[i], blend);
    }
    drawn.shipBody = between(previous.shipBody, latest.shipBody, blend);
    // A swapped camera starts from its own new place, not from the other camera's.
    const bool sameEye = previous.camera == latest.camera &&
                         glm::length(latest.eye - previous.eye) <= kJumpDistance;
    if (sameEye && previous.view != latest.view) {
        // The view matrix is the inverse of the eye's pose, and the eye's pose is what moves smoothly.
        const glm::mat4 eyePose =
            vessa::scene::blendPose(glm::inverse(previous.view), glm::inverse(latest.view), blend);
        drawn.view = glm::inverse(eyePose);
        drawn.eye = glm::mix(previous.eye, latest.eye, blend);
    }
    apply(drawn);
}

void TickPoses::restore() {
    if (blended) {
        apply(latest);
        blended = false;
    }
}

} // namespace vessa::app
