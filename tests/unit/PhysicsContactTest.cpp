// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/DataQueues.h"
#include "physics/PhysicsWorld.h"
#include "physics/ShipStationCallBack.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>
#include <memory>

#include <cmath>

using namespace vessa::physics;

namespace {

using vessa::scene::Mesh;
using vessa::scene::Movable_Mesh;

// The ship and the station as meshes with overlapping bodies; nothing is drawn, so no program.
class ShipStationTest : public ::testing::Test {
protected:
    void SetUp() override {
        physics = std::make_unique<PhysicsWorld>();
        ship = std::make_unique<Movable_Mesh>(glm::mat4(1.0f), nullptr, stores, nullptr);
        station = std::make_unique<Mesh>(glm::mat4(1.0f), nullptr, stores);
        // The ship at the origin, the station 1.5 away.
        ship->rigidBody = physics->createSphereBody(ship.get(), 1.0f, 0, 0, 0, 10.0f);
        station->rigidBody = physics->createSphereBody(station.get(), 1.0f, 1.5f, 0, 0, 1.0f);
    }
    void TearDown() override {
        physics.reset();
        ship.reset();
        station.reset();
    }

    // One contact point reported for the pair (a, b), as Bullet reports it.
    btScalar report(const btCollisionObject* a, const btCollisionObject* b) {
        btSphereShape shape(1.0f);
        const btCollisionObjectWrapper first(nullptr, &shape, a, a->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper second(nullptr, &shape, b, b->getWorldTransform(), -1, -1);
        btManifoldPoint point;
        ShipStationCallBack bounce(*ship, *station);
        return bounce.addSingleResult(point, &first, 0, 0, &second, 0, 0);
    }

    vessa::assets::DataQueues queues;
    vessa::scene::MeshStores stores{queues}; // nothing is uploaded: no GL names
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Movable_Mesh> ship;
    std::unique_ptr<Mesh> station;
};

struct SignCase {
    bool movingForward;
    float speed;
    float expected;
};

TEST_F(ShipStationTest, ContactForcesTheSpeedAwayFromTheStation) {
    const SignCase cases[] = {
        {true, 3.0f, -3.0f},  // driven forward into the station: pushed back
        {false, -1.5f, 1.5f}, // driven backwards into it: pushed forward
        {true, -0.5f, -0.5f}, // driven forward but already backing off: unchanged
        {false, 2.0f, 2.0f},  // driven backwards but already moving forward: unchanged
        {true, 0.0f, 0.0f},   {false, 0.0f, 0.0f},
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
    btRigidBody* other = physics->createSphereBody(nullptr, 1.0f, 0, 0, 0, 1.0f);
    ship->speed = 3.0f;
    EXPECT_EQ(report(ship->rigidBody, other), 0);
    EXPECT_EQ(report(other, station->rigidBody), 0);
    EXPECT_EQ(report(station->rigidBody, station->rigidBody), 0);
    EXPECT_EQ(ship->speed, 3.0f);
}

// The game's query: the ship's body is in the world, the station's body usually is not.
TEST_F(ShipStationTest, PairTestBouncesTheShipWhetherOrNotTheStationIsInTheWorld) {
    btDiscreteDynamicsWorld& world = physics->dynamics();
    ShipStationCallBack bounce(*ship, *station);
    world.addRigidBody(ship->rigidBody);
    for (bool stationInWorld : {false, true}) {
        SCOPED_TRACE(stationInWorld ? "station in the world" : "station out of the world");
        if (stationInWorld) {
            world.addRigidBody(station->rigidBody);
        }
        ship->movingForward = true;
        ship->speed = 3.0f;
        world.contactPairTest(ship->rigidBody, station->rigidBody, bounce);
        EXPECT_EQ(ship->speed, -3.0f);
        ship->speed = 3.0f;
        world.contactPairTest(station->rigidBody, ship->rigidBody, bounce);
        EXPECT_EQ(ship->speed, -3.0f);
    }
}

} // namespace
