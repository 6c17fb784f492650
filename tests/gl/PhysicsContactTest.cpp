// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameState.h"
#include "assets/Shader.h"
#include "physics/PhysicsWorld.h"
#include "physics/ShipStationCallBack.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "support/GlContext.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using vessa::scene::Mesh;
using vessa::scene::Movable_Mesh;

// Notes its own deletion, so a test can see which bodies the teardown released.
class WatchedMotionState : public btDefaultMotionState {
public:
    WatchedMotionState(const btTransform& start, bool* deleted) : btDefaultMotionState(start), deleted_(deleted) {}
    ~WatchedMotionState() override { *deleted_ = true; }

private:
    bool* deleted_;
};

void watch(btRigidBody* body, bool* deleted) {
    btTransform start;
    body->getMotionState()->getWorldTransform(start);
    delete body->getMotionState();
    body->setMotionState(new WatchedMotionState(start, deleted));
}

// The ship and the station as meshes with bodies, in a fresh world, with the real mesh program.
class ShipStationTest : public quendra::test::GlTest {
protected:
    void setUpWithContext() override {
        shader = new Shader("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        createPhysicsWorld();
        gameState.ship = std::make_unique<Movable_Mesh>(glm::mat4(1.0f), shader, nullptr);
        gameState.station = std::make_unique<Mesh>(glm::mat4(1.0f), shader);
        ship = gameState.ship.get();
        station = gameState.station.get();
        // Overlapping spheres: the ship at the origin, the station 1.5 away.
        ship->rigidBody = createSphereBody(ship, 1.0f, 0, 0, 0, 10.0f);
        station->rigidBody = createSphereBody(station, 1.0f, 1.5f, 0, 0, 1.0f);
        shapes = {ship->rigidBody->getCollisionShape(), station->rigidBody->getCollisionShape()};
    }
    void tearDownWithContext() override {
        // Bodies go with the world (the station's even when out of it), their shapes after.
        releaseBodyOutsideWorld(ship);
        destroyPhysicsWorld();
        for (btCollisionShape* shape : shapes) {
            releaseShape(shape);
        }
        gameState.ship.reset();
        gameState.station.reset();
        delete shader;
    }

    // One contact point reported for the pair (a, b), as Bullet reports it.
    btScalar report(const btCollisionObject* a, const btCollisionObject* b) {
        btSphereShape shape(1.0f);
        const btCollisionObjectWrapper first(nullptr, &shape, a, a->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper second(nullptr, &shape, b, b->getWorldTransform(), -1, -1);
        btManifoldPoint point;
        return gameState.shipStationCallback->addSingleResult(point, &first, 0, 0, &second, 0, 0);
    }

    Shader* shader = nullptr;
    Movable_Mesh* ship = nullptr;
    Mesh* station = nullptr;
    std::array<btCollisionShape*, 2> shapes{};
};

struct SignCase {
    bool movingForward;
    float speed;
    float expected;
};

TEST_F(ShipStationTest, ContactForcesTheSpeedAwayFromTheStation) {
    const SignCase cases[] = {
        {true, 3.0f, -3.0f},   // driven forward into the station: pushed back
        {false, -1.5f, 1.5f},  // driven backwards into it: pushed forward
        {true, -0.5f, -0.5f},  // driven forward but already backing off: unchanged
        {false, 2.0f, 2.0f},   // driven backwards but already moving forward: unchanged
        {true, 0.0f, 0.0f},
        {false, 0.0f, 0.0f},
    };
    for (const SignCase& c : cases) {
        for (bool stationFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "forward " << c.movingForward << ", speed " << c.speed
                                              << (stationFirst ? ", station reported first" : ""));
            ship->movingForward = c.movingForward;
            ship->speed = c.speed;
            const btCollisionObject* a = stationFirst ? station->rigidBody : ship->rigidBody;
            const btCollisionObject* b = stationFirst ? ship->rigidBody : station->rigidBody;
            // Two contact points of one test: the second changes nothing more.
            EXPECT_EQ(report(a, b), 1);
            EXPECT_EQ(report(a, b), 1);
            EXPECT_EQ(ship->speed, c.expected);
        }
    }
}

TEST_F(ShipStationTest, OtherPairsAreIgnored) {
    btRigidBody* other = createSphereBody(nullptr, 1.0f, 0, 0, 0, 1.0f);
    ship->speed = 3.0f;
    EXPECT_EQ(report(ship->rigidBody, other), 0);
    EXPECT_EQ(report(other, station->rigidBody), 0);
    EXPECT_EQ(report(station->rigidBody, station->rigidBody), 0);
    EXPECT_EQ(ship->speed, 3.0f);
    btCollisionShape* otherShape = other->getCollisionShape();
    delete other->getMotionState();
    delete other;
    releaseShape(otherShape);
}

// The game's query: the ship's body is in the world, the station's body usually is not.
TEST_F(ShipStationTest, PairTestBouncesTheShipWhetherOrNotTheStationIsInTheWorld) {
    gameState.dynamicsWorld->addRigidBody(ship->rigidBody);
    for (bool stationInWorld : {false, true}) {
        SCOPED_TRACE(stationInWorld ? "station in the world" : "station out of the world");
        if (stationInWorld) {
            gameState.dynamicsWorld->addRigidBody(station->rigidBody);
        }
        ship->movingForward = true;
        ship->speed = 3.0f;
        gameState.dynamicsWorld->contactPairTest(ship->rigidBody, station->rigidBody, *gameState.shipStationCallback);
        EXPECT_EQ(ship->speed, -3.0f);
        ship->speed = 3.0f;
        gameState.dynamicsWorld->contactPairTest(station->rigidBody, ship->rigidBody, *gameState.shipStationCallback);
        EXPECT_EQ(ship->speed, -3.0f);
    }
}

TEST_F(ShipStationTest, TeardownReleasesTheStationBodyOutsideTheWorldAndKeepsTemplateBodies) {
    gameState.wasteTemplates.push_back(std::make_unique<Mesh>(glm::mat4(1.0f), shader));
    Mesh& wasteTemplate = *gameState.wasteTemplates.back();
    auto spawned = std::make_unique<Mesh>(glm::mat4(1.0f), shader);
    Mesh& waste = *spawned;
    gameState.spawnedWaste.emplace(std::move(spawned), &wasteTemplate);
    wasteTemplate.rigidBody = createBoxBody(&wasteTemplate, 1, 1, 1, 0, 0, 0, 0.0f);
    waste.rigidBody = createBodyFromShape(&waste, wasteTemplate.rigidBody->getCollisionShape(), 0, 0, 100, 2.0f);
    gameState.dynamicsWorld->addRigidBody(ship->rigidBody);
    gameState.dynamicsWorld->addRigidBody(waste.rigidBody);
    // The station's body went out of the world when the ship touched it.
    bool shipReleased = false, stationReleased = false, wasteReleased = false, templateReleased = false;
    watch(ship->rigidBody, &shipReleased);
    watch(station->rigidBody, &stationReleased);
    watch(waste.rigidBody, &wasteReleased);
    btRigidBody* templateBody = wasteTemplate.rigidBody;
    watch(templateBody, &templateReleased);

    destroyPhysicsWorld();

    EXPECT_TRUE(shipReleased && stationReleased && wasteReleased);
    EXPECT_EQ(ship->rigidBody, nullptr);
    EXPECT_EQ(station->rigidBody, nullptr);
    EXPECT_EQ(waste.rigidBody, nullptr);
    EXPECT_FALSE(templateReleased) << "a restart spawns new waste around the template's shape";
    EXPECT_EQ(wasteTemplate.rigidBody, templateBody);
    EXPECT_EQ(templateBody->getCollisionShape()->getShapeType(), BOX_SHAPE_PROXYTYPE);

    // A restart: the same template spawns again into the new world.
    createPhysicsWorld();
    btRigidBody* respawned = createBodyFromShape(&waste, templateBody->getCollisionShape(), 0, 0, 100, 2.0f);
    gameState.dynamicsWorld->addRigidBody(respawned);
    EXPECT_EQ(gameState.dynamicsWorld->getNumCollisionObjects(), 1);
    gameState.spawnedWaste.clear();
    gameState.wasteTemplates.clear();
    btCollisionShape* templateShape = templateBody->getCollisionShape();
    delete templateBody->getMotionState();
    delete templateBody;
    releaseShape(templateShape);
}

} // namespace
