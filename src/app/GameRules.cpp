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

using vessa::scene::Mesh;
using vessa::physics::PhysicsWorld;
using vessa::physics::ShipStationCallBack;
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

Mesh* meshOf(const btCollisionObjectWrapper* wrapper) {
    return static_cast<Mesh*>(wrapper->getCollisionObject()->getUserPointer());
}

// Turns the arrow's local +Z towards the station, keeping the position its follow update gave it.
void aimArrow(const glm::vec3& toStation, const glm::mat4& previous) {
    glm::mat4& m = gameState.arrow->modelMatrix;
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
void placeStationBody() {
    btRigidBody* body = gameState.station->rigidBody;
    const bool inWorld = body->getBroadphaseHandle() != nullptr;
    if (gameState.shipAtStation) {
        if (inWorld) {
            gameState.physics->dynamics().removeRigidBody(body);
        }
    } else {
        body->activate(false);
        if (!inWorld) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            gameState.physics->dynamics().addRigidBody(body);
        }
    }
    const int state = body->getActivationState();
    if (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) {
        std::cout << "Station not active" << std::endl;
    }
}

// Life gone ends the game, with one crash; the game-over screen holds the ship still, even if
// something gave it life back meanwhile.
void checkGameOver(vessa::scene::Movable_Mesh& ship) {
    if (ship.life <= 0.0f) {
        if (gameState.screens.shown() != Screen::GameOver && gameState.sound) {
            gameState.sound->playOnce(kCrashSound);
        }
        changeScreen(ScreenEvent::LifeOut);
    }
    if (gameState.screens.shown() == Screen::GameOver) {
        ship.speed = 0.0f;
        ship.pitchRate = 0.0f;
    }
}

// The arrow, aimed at the station, the light and the meshes that follow the ship and the station.
void updateFollowers(double delta, const glm::vec3& toStation) {
    if (gameState.arrow) {
        const glm::mat4 previous = gameState.arrow->modelMatrix;
        gameState.arrow->update(delta);
        aimArrow(toStation, previous);
    }
    if (gameState.light) {
        gameState.light->update(delta);
    }
    for (vessa::scene::Linked_Mesh* attachment : {gameState.shipSpotlightMesh.get(), gameState.shipWindow.get(),
                                                  gameState.stationPropeller.get(), gameState.stationDish.get()}) {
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

bool onContactAdded(btManifoldPoint&, const btCollisionObjectWrapper* object0, int, int,
                    const btCollisionObjectWrapper* object1, int, int) {
    Mesh* a = meshOf(object0);
    Mesh* b = meshOf(object1);
    Mesh* ship = gameState.ship.get();
    if (!ship || (a != ship && b != ship)) {
        return false;
    }
    Mesh* other = (a == ship) ? b : a;
    if (other && other == gameState.station.get()) {
        gameState.ship->life = std::trunc(std::max(gameState.ship->life, kStationLife));
        gameState.shipAtStation = true;
    } else {
        gameState.shipAtStation = false;
        if (other) {
            other->touched = true;
        }
    }
    return false;
}

void updateGame(double delta) {
    vessa::scene::Movable_Mesh* ship = gameState.ship.get();
    const glm::vec3 toStation = gameState.stationPosition - glm::vec3(ship->modelMatrix[3]);

    if (gameState.shipControl) {
        ship->update(delta);
        gameState.distanceFromBasis = distanceFigure(glm::length(toStation), gameState.startDistance);
        gameState.currentCamera->followShip(*ship);
    } else {
        gameState.currentCamera->update(delta);
    }

    checkGameOver(*ship);
    gameState.viewMatrix = gameState.currentCamera->modelMatrix;
    updateFollowers(delta, toStation);

    if (gameState.station && gameState.station->rigidBody) {
        placeStationBody();
        if (gameState.distanceFromBasis == 0 && ship->rigidBody) {
            ShipStationCallBack bounce(*ship, *gameState.station);
            gameState.physics->dynamics().contactPairTest(ship->rigidBody, gameState.station->rigidBody, bounce);
        }
    }

    if (gameState.spawnedWaste.empty()) {
        spawnWaste();
    }
    // After the spawn check: the tick that takes the last piece leaves the new field to the next.
    collectTouchedWaste();
}

void collectTouchedWaste() {
    GameState& g = gameState;
    if (g.screens.shown() != Screen::Playing || !g.physics) {
        return;
    }
    // In the order the pieces' bodies were made, never in the field's order by address: a body
    // leaving the world reorders the world's list of the others, which is the order the physics
    // resolves their contacts in, so pieces collected together must leave in the same order on
    // every machine.
    PhysicsWorld& physics = *g.physics;
    for (std::size_t i = 0; i < physics.bodyCount();) {
        Mesh* object = static_cast<Mesh*>(physics.body(i)->getUserPointer());
        const auto piece = object && object->touched ? g.spawnedWaste.find(object) : g.spawnedWaste.end();
        if (piece == g.spawnedWaste.end() || object->rigidBody != physics.body(i)) {
            ++i;
            continue;
        }
        physics.releaseBody(object); // the next body made moves into place i
        g.spawnedWaste.erase(piece);
        // Away from the home zone, a collected object counts and gives life back.
        if (g.distanceFromBasis != 0) {
            ++g.collectedCount;
            if (g.ship) {
                g.ship->life = static_cast<float>(static_cast<int>(g.ship->life + kLifePerCollectedObject));
            }
        }
    }
}

void restartGame() {
    if (gameState.sound) {
        gameState.sound->playLooping(gameState.backgroundSoundPath);
    }
    vessa::scene::Movable_Mesh* ship = gameState.ship.get();
    ship->resetToStart();
    gameState.collectedCount = 0;
    ship->life = 100.0f;
    ship->speed = 0.0f;
    ship->pitchRate = 0.0f;
    gameState.shipAtStation = false;

    // Every body but the templates' ends, and the world is made anew; the ship and the station get
    // fresh shapes below, their old ones end with the world's rebuild.
    PhysicsWorld& physics = *gameState.physics;
    releaseWaste();
    physics.releaseBody(ship);
    physics.releaseBody(gameState.station.get());
    physics.rebuild();

    spawnWaste();

    makeShipBody();
    makeStationBody(StationBody::AtRestart);

    changeScreen(ScreenEvent::Restarted);
}

} // namespace vessa::app
