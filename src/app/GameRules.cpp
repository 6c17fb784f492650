// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameRules.h"

#include "app/GameState.h"
#include "app/ScreenChange.h"
#include "app/WorldPopulation.h"
#include "physics/PhysicsWorld.h"
#include "physics/ShipStationCallBack.h"
#include "platform/SoundPlayer.h"
#include "scene/Camera.h"
#include "scene/Light.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <algorithm>
#include <cmath>
#include <iostream>

using vessa::physics::PhysicsWorld;
using vessa::physics::ShipStationCallBack;
using vessa::scene::Mesh;
using vessa::scene::Screen;

namespace vessa::app {

namespace {

// Touching the station fills life up to at least this.
constexpr float kStationLife = 100.0f;
// Life given back for each object collected away from the station.
constexpr float kLifePerCollectedObject = 10.0f;
const char* const kCrashSound = "data\\finalcrash02.wav";
// Below this the direction to the station is too close to straight up or down (or zero)
// to give the arrow a basis; it then keeps the orientation it had.
constexpr float kArrowDegenerate = 1e-6f;

// Turns the arrow's local +Z towards the station, keeping the position its follow update gave it.
void aimArrow(vessa::scene::Linked_Mesh& arrow, const glm::vec3& toStation, const glm::mat4& previous) {
    glm::mat4& m = arrow.modelMatrix;
    const float distance = glm::length(toStation);
    if (distance > 0.0f) {
        const glm::vec3 n = toStation / distance;
        const glm::vec3 side = glm::cross(n, glm::vec3(0.0f, 1.0f, 0.0f));
        if (glm::length(side) > kArrowDegenerate) {
            const glm::vec3 right = glm::normalize(side);
            const glm::vec3 up = glm::cross(right, -n);
            m[0] = glm::vec4(right, 0.0f);
            m[1] = glm::vec4(up, 0.0f);
            m[2] = glm::vec4(n, 0.0f);
            return;
        }
    }
    m[0] = previous[0];
    m[1] = previous[1];
    m[2] = previous[2];
}

// Out of the world after the ship touched the station; back in, without pushing anything,
// once the ship touched something else, so the next touch of the station is reported again.
void placeStationBody(GameState& state) {
    btRigidBody* body = state.station->rigidBody;
    const bool inWorld = body->getBroadphaseHandle() != nullptr;
    if (state.shipAtStation) {
        if (inWorld) {
            state.physics->dynamics().removeRigidBody(body);
        }
    } else {
        body->activate(false);
        if (!inWorld) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            state.physics->dynamics().addRigidBody(body);
        }
    }
    const int activation = body->getActivationState();
    if (activation == ISLAND_SLEEPING || activation == DISABLE_SIMULATION) {
        std::cout << "Station not active" << std::endl;
    }
}

// Life gone ends the game, with one crash; the game-over screen holds the ship still, even if
// something gave it life back meanwhile.
void checkGameOver(GameState& state, vessa::scene::Movable_Mesh& ship) {
    if (ship.life <= 0.0f) {
        if (state.screens.shown() != Screen::GameOver && state.sound) {
            state.sound->playOnce(kCrashSound);
        }
        changeScreen(state, ScreenEvent::LifeOut);
    }
    if (state.screens.shown() == Screen::GameOver) {
        ship.speed = 0.0f;
        ship.pitchRate = 0.0f;
    }
}

// The arrow, aimed at the station, the light and the meshes that follow the ship and the station.
void updateFollowers(scene::WorldObjects& world, double delta, const glm::vec3& toStation) {
    if (world.arrow) {
        const glm::mat4 previous = world.arrow->modelMatrix;
        world.arrow->update(delta);
        aimArrow(*world.arrow, toStation, previous);
    }
    if (world.light) {
        world.light->update(delta);
    }
    for (vessa::scene::Linked_Mesh* attachment : {world.shipSpotlightMesh.get(), world.shipWindow.get(),
                                                  world.stationPropeller.get(), world.stationDish.get()}) {
        if (attachment) {
            attachment->update(delta);
        }
    }
}

} // namespace

int distanceFigure(float distance, double startDistance) {
    const double beyond = std::abs(static_cast<double>(distance) - startDistance);
    return beyond < startDistance ? 0 : static_cast<int>(beyond);
}

void shipContact(GameState& state, Mesh* a, Mesh* b) {
    Mesh* ship = state.ship.get();
    if (!ship || (a != ship && b != ship)) {
        return;
    }
    Mesh* other = (a == ship) ? b : a;
    if (other && other == state.station.get()) {
        state.ship->life = std::trunc(std::max(state.ship->life, kStationLife));
        state.shipAtStation = true;
    } else {
        state.shipAtStation = false;
        if (other) {
            other->touched = true;
        }
    }
}

void updateGame(GameState& state, double delta) {
    vessa::scene::Movable_Mesh* ship = state.ship.get();
    const glm::vec3 toStation = state.stationPosition - glm::vec3(ship->modelMatrix[3]);

    if (state.shipControl) {
        ship->update(delta);
        state.distanceFromBasis = distanceFigure(glm::length(toStation), state.startDistance);
        state.currentCamera->followShip(*ship);
    } else {
        state.currentCamera->update(delta);
    }

    checkGameOver(state, *ship);
    state.viewMatrix = state.currentCamera->modelMatrix;
    updateFollowers(state, delta, toStation);

    if (state.station && state.station->rigidBody) {
        placeStationBody(state);
        if (state.distanceFromBasis == 0 && ship->rigidBody) {
            ShipStationCallBack bounce(*ship, *state.station);
            state.physics->dynamics().contactPairTest(ship->rigidBody, state.station->rigidBody, bounce);
        }
    }

    if (state.spawnedWaste.empty()) {
        spawnWaste(state);
    }
    // After the spawn check: the tick that takes the last piece leaves the new field to the next.
    collectTouchedWaste(state);
}

void collectTouchedWaste(GameState& state) {
    if (state.screens.shown() != Screen::Playing || !state.physics) {
        return;
    }
    // In the order the pieces' bodies were made, never in the field's order by address: a body
    // leaving the world reorders the world's list of the others, which is the order the physics
    // resolves their contacts in, so pieces collected together must leave in the same order on
    // every machine.
    PhysicsWorld& physics = *state.physics;
    for (std::size_t i = 0; i < physics.bodyCount();) {
        Mesh* object = static_cast<Mesh*>(physics.body(i)->getUserPointer());
        const auto piece = object && object->touched ? state.spawnedWaste.find(object) : state.spawnedWaste.end();
        if (piece == state.spawnedWaste.end() || object->rigidBody != physics.body(i)) {
            ++i;
            continue;
        }
        physics.releaseBody(object); // the next body made moves into place i
        state.spawnedWaste.erase(piece);
        // Away from the home zone, a collected object counts and gives life back.
        if (state.distanceFromBasis != 0) {
            ++state.collectedCount;
            if (state.ship) {
                state.ship->life = static_cast<float>(static_cast<int>(state.ship->life + kLifePerCollectedObject));
            }
        }
    }
}

void restartGame(GameState& state) {
    if (state.sound) {
        state.sound->playLooping(state.backgroundSoundPath);
    }
    vessa::scene::Movable_Mesh* ship = state.ship.get();
    ship->resetToStart();
    state.collectedCount = 0;
    ship->life = 100.0f;
    ship->speed = 0.0f;
    ship->pitchRate = 0.0f;
    state.shipAtStation = false;

    // Every body but the templates' ends, and the world is made anew; the ship and the station get
    // fresh shapes below, their old ones end with the world's rebuild.
    PhysicsWorld& physics = *state.physics;
    releaseWaste(state);
    physics.releaseBody(ship);
    physics.releaseBody(state.station.get());
    physics.rebuild();

    spawnWaste(state);

    makeShipBody(state);
    makeStationBody(state, StationBody::AtRestart);

    changeScreen(state, ScreenEvent::Restarted);
}

} // namespace vessa::app
