// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameState.h"
#include "physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Bodies here are made without meshes; the user pointer only has to come back unchanged.
vessa::scene::Mesh* fakeMesh(int& anchor) { return reinterpret_cast<vessa::scene::Mesh*>(&anchor); }

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameState = GameState{};
        createPhysicsWorld();
    }
    void TearDown() override { destroyPhysicsWorld(); }
};

// Counts inertia requests, to see that a static body never asks for one.
class CountingSphere : public btSphereShape {
public:
    using btSphereShape::btSphereShape;
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override {
        ++inertiaRequests;
        btSphereShape::calculateLocalInertia(mass, inertia);
    }
    mutable int inertiaRequests = 0;
};

TEST_F(PhysicsWorldTest, WorldHasNoGravityAndADynamicBodyStaysPut) {
    ASSERT_NE(gameState.dynamicsWorld, nullptr);
    EXPECT_EQ(gameState.dynamicsWorld->getGravity(), btVector3(0, 0, 0));
    btRigidBody* body = createSphereBody(nullptr, 1.0f, 3.0f, -2.0f, 7.0f, 5.0f);
    gameState.dynamicsWorld->addRigidBody(body);
    for (int frame = 0; frame < 600; ++frame) {
        gameState.dynamicsWorld->stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    }
    btTransform pose;
    body->getMotionState()->getWorldTransform(pose);
    EXPECT_EQ(pose.getOrigin(), btVector3(3.0f, -2.0f, 7.0f));
    EXPECT_EQ(body->getLinearVelocity(), btVector3(0, 0, 0));
    btCollisionShape* madeShape = body->getCollisionShape();
    destroyPhysicsWorld(); // the body goes with the world; the shape the maker made does not
    releaseShape(madeShape);
}

struct MakerCase {
    std::string name;
    std::function<btRigidBody*(vessa::scene::Mesh*, float mass)> make;
    int shapeType;
    btScalar friction;
};

TEST_F(PhysicsWorldTest, EveryMakerBuildsItsBodyAtTheGivenPlace) {
    static btBoxShape givenShape(btVector3(1, 2, 3));
    const MakerCase cases[] = {
        {"sphere", [](vessa::scene::Mesh* m, float mass) { return createSphereBody(m, 2.0f, 1, 2, 3, mass); },
         SPHERE_SHAPE_PROXYTYPE, 10.0f},
        {"box", [](vessa::scene::Mesh* m, float mass) { return createBoxBody(m, 4, 3, 0.05f, 1, 2, 3, mass); },
         BOX_SHAPE_PROXYTYPE, 10.0f},
        {"given shape",
         [](vessa::scene::Mesh* m, float mass) { return createBodyFromShape(m, &givenShape, 1, 2, 3, mass); },
         BOX_SHAPE_PROXYTYPE, 1.0f},
    };
    for (const MakerCase& c : cases) {
        for (float mass : {0.0f, 2.0f}) {
            SCOPED_TRACE(c.name + " of mass " + std::to_string(mass));
            int anchor = 0;
            btRigidBody* body = c.make(fakeMesh(anchor), mass);
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(body->getCollisionShape()->getShapeType(), c.shapeType);
            EXPECT_FLOAT_EQ(body->getFriction(), c.friction);
            EXPECT_FLOAT_EQ(body->getRestitution(), 0.0f);
            EXPECT_FLOAT_EQ(body->getLinearDamping(), 0.0f);
            EXPECT_EQ(body->getUserPointer(), &anchor);
            EXPECT_EQ(body->isStaticObject(), mass == 0.0f);
            EXPECT_EQ(body->getLocalInertia().isZero(), mass == 0.0f);
            btTransform pose;
            body->getMotionState()->getWorldTransform(pose);
            EXPECT_EQ(pose.getOrigin(), btVector3(1, 2, 3));
            EXPECT_EQ(pose.getRotation(), btQuaternion::getIdentity());
            EXPECT_FALSE(body->isInWorld()) << "the caller adds bodies to the world";
            EXPECT_EQ(body->getCollisionFlags(), mass == 0.0f ? btCollisionObject::CF_STATIC_OBJECT : 0);
            EXPECT_EQ(gameState.rigidBodies.back(), body);
            btCollisionShape* shape = body->getCollisionShape();
            delete body->getMotionState();
            delete body;
            if (shape != &givenShape) {
                releaseShape(shape);
            }
        }
    }
}

TEST_F(PhysicsWorldTest, StaticBodyNeverAsksItsShapeForInertia) {
    CountingSphere shape(1.0f);
    btRigidBody* still = createBodyFromShape(nullptr, &shape, 0, 0, 0, 0.0f);
    EXPECT_EQ(shape.inertiaRequests, 0);
    btRigidBody* moving = createBodyFromShape(nullptr, &shape, 0, 0, 0, 2.0f);
    EXPECT_EQ(shape.inertiaRequests, 1);
    for (btRigidBody* body : {still, moving}) {
        delete body->getMotionState();
        delete body;
    }
}

TEST_F(PhysicsWorldTest, BodiesAreListedInCreationOrderAndShareAGivenShape) {
    const btScalar corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    btConvexHullShape shared(corners, 4, 3 * sizeof(btScalar));
    btRigidBody* a = createBodyFromShape(nullptr, &shared, 0, 0, 0, 2.0f);
    btRigidBody* b = createBoxBody(nullptr, 1, 1, 1, 0, 0, 0, 0.0f);
    btCollisionShape* boxShape = b->getCollisionShape(); // made by the maker, freed below
    btRigidBody* c = createBodyFromShape(nullptr, &shared, 5, 0, 0, 2.0f);
    EXPECT_EQ(gameState.rigidBodies, (std::vector<btRigidBody*>{a, b, c}));
    shared.setMargin(-3.0f);
    EXPECT_EQ(a->getCollisionShape(), &shared);
    EXPECT_FLOAT_EQ(c->getCollisionShape()->getMargin(), -3.0f);
    for (btRigidBody* body : {a, b, c}) {
        gameState.dynamicsWorld->addRigidBody(body);
    }
    destroyPhysicsWorld(); // deletes all three: they are in the world
    EXPECT_TRUE(gameState.rigidBodies.empty());
    EXPECT_EQ(gameState.dynamicsWorld, nullptr);
    EXPECT_EQ(gameState.solver, nullptr);
    EXPECT_EQ(gameState.broadphase, nullptr);
    EXPECT_EQ(gameState.dispatcher, nullptr);
    EXPECT_EQ(gameState.collisionConfiguration, nullptr);
    EXPECT_FLOAT_EQ(shared.getMargin(), -3.0f) << "shapes outlive the world";
    releaseShape(boxShape);
    createPhysicsWorld(); // a restart builds the same world again
    EXPECT_EQ(gameState.dynamicsWorld->getGravity(), btVector3(0, 0, 0));
    EXPECT_EQ(gameState.dynamicsWorld->getNumCollisionObjects(), 0);
}

TEST_F(PhysicsWorldTest, TeardownToleratesAMissingWorld) {
    destroyPhysicsWorld();
    destroyPhysicsWorld();
    EXPECT_EQ(gameState.dynamicsWorld, nullptr);
    createPhysicsWorld();
}

} // namespace
