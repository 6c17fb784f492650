// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/PhysicsWorld.h"
#include "support/BulletBlockCounter.h"
#include "support/WatchedMotionState.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vessa::physics;

namespace {

// Bodies here are made without meshes; the user pointer only has to come back unchanged.
vessa::scene::Mesh* fakeMesh(int& anchor) {
    // Only the address matters here. The result points at an int, so a test may compare it with
    // what the body gives back but must never follow it as a mesh.
    return reinterpret_cast<vessa::scene::Mesh*>(&anchor);
}

// Counts inertia requests, to see that a static body never asks for one.
class CountingSphere : public btSphereShape {
public:
    using btSphereShape::btSphereShape;
    void calculateLocalInertia(btScalar mass, btVector3& inertia) const override {
        // The call is counted and then passed on to the sphere, so a body with mass still gets its
        // real inertia and behaves as with a plain btSphereShape.
        ++inertiaRequests;
        btSphereShape::calculateLocalInertia(mass, inertia);
    }
    // Mutable because the overridden method is const, yet it has to count.
    mutable int inertiaRequests = 0;
};

TEST(PhysicsWorldTest, WorldHasNoGravityAndADynamicBodyStaysPut) {
    PhysicsWorld physics;
    // Bullet's own default gravity is not zero, so this holds only if PhysicsWorld clears it.
    EXPECT_EQ(physics.dynamics().getGravity(), btVector3(0, 0, 0));
    btRigidBody* body = physics.createSphereBody(nullptr, 1.0f, 3.0f, -2.0f, 7.0f, 5.0f);
    physics.dynamics().addRigidBody(body);
    for (int frame = 0; frame < 600; ++frame) {
        // The time passed equals the fixed step, so each call runs exactly one step and leaves no
        // remainder to interpolate. 600 calls make ten seconds, long enough for even a weak pull
        // to move the body.
        physics.dynamics().stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
    }
    btTransform pose;
    // The pose is read through the motion state, which the world updates after a step, so this
    // also covers what a user of the body would see. Exact comparison works because a zero
    // velocity adds nothing to the position.
    body->getMotionState()->getWorldTransform(pose);
    EXPECT_EQ(pose.getOrigin(), btVector3(3.0f, -2.0f, 7.0f));
    EXPECT_EQ(body->getLinearVelocity(), btVector3(0, 0, 0));
}

struct MakerCase {
    std::string name;
    // The makers take different size arguments. Wrapping each in one signature lets a single loop
    // check them all, with only the mass varying.
    std::function<btRigidBody*(PhysicsWorld&, vessa::scene::Mesh*, float mass)> make;
    int shapeType;
    btScalar friction;
};

TEST(PhysicsWorldTest, EveryMakerBuildsItsBodyAtTheGivenPlace) {
    // Static, so the lambda below can use it without a capture, and so it outlives the world whose
    // bodies point to it.
    static btBoxShape givenShape(btVector3(1, 2, 3));
    const MakerCase cases[] = {
        {"sphere",
         [](PhysicsWorld& w, vessa::scene::Mesh* m, float mass) { return w.createSphereBody(m, 2.0f, 1, 2, 3, mass); },
         SPHERE_SHAPE_PROXYTYPE, 10.0f},
        {"box",
         [](PhysicsWorld& w, vessa::scene::Mesh* m, float mass) {
             return w.createBoxBody(m, 4, 3, 0.05f, 1, 2, 3, mass);
         },
         BOX_SHAPE_PROXYTYPE, 10.0f},
        {"given shape",
         [](PhysicsWorld& w, vessa::scene::Mesh* m, float mass) {
             return w.createBodyFromShape(m, &givenShape, 1, 2, 3, mass);
         },
         BOX_SHAPE_PROXYTYPE, 1.0f},
    };
    PhysicsWorld physics;
    for (const MakerCase& c : cases) {
        // In Bullet a mass of zero means a static body. Each maker is therefore run once for a
        // static body and once for a dynamic one, and the checks on inertia and flags follow the
        // mass.
        for (float mass : {0.0f, 2.0f}) {
            SCOPED_TRACE(c.name + " of mass " + std::to_string(mass));
            int anchor = 0;
            // The address of anchor serves as the user pointer and has to come back unchanged from
            // getUserPointer.
            btRigidBody* body = c.make(physics, fakeMesh(anchor), mass);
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
            // The whole flag word is compared, so a dynamic body must carry no flag and a static
            // one no flag besides the static one.
            EXPECT_EQ(body->getCollisionFlags(), mass == 0.0f ? btCollisionObject::CF_STATIC_OBJECT : 0);
            // The world lists a new body at once, at the end, although the body is not yet in the
            // dynamics world.
            EXPECT_EQ(physics.bodies().back(), body);
        }
    }
}

TEST(PhysicsWorldTest, StaticBodyNeverAsksItsShapeForInertia) {
    PhysicsWorld physics;
    CountingSphere shape(1.0f);
    physics.createBodyFromShape(nullptr, &shape, 0, 0, 0, 0.0f);
    EXPECT_EQ(shape.inertiaRequests, 0);
    // The same shape with a mass of 2 must raise the count from 0 to 1, which shows that the
    // counter works and that the zero above means something.
    physics.createBodyFromShape(nullptr, &shape, 0, 0, 0, 2.0f);
    EXPECT_EQ(shape.inertiaRequests, 1);
}

TEST(PhysicsWorldTest, BodiesAreListedInCreationOrderAndShareAGivenShape) {
    PhysicsWorld physics;
    const btScalar corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    btConvexHullShape shared(corners, 4, 3 * sizeof(btScalar));
    btRigidBody* a = physics.createBodyFromShape(nullptr, &shared, 0, 0, 0, 2.0f);
    btRigidBody* b = physics.createBoxBody(nullptr, 1, 1, 1, 0, 0, 0, 0.0f);
    btRigidBody* c = physics.createBodyFromShape(nullptr, &shared, 5, 0, 0, 2.0f);
    EXPECT_EQ(physics.bodies(), (std::vector<btRigidBody*>{a, b, c}));
    // The margin is changed after both bodies exist. Reading -3 through c shows that the body
    // points to the caller's shape and holds no copy.
    shared.setMargin(-3.0f);
    EXPECT_EQ(a->getCollisionShape(), &shared);
    EXPECT_FLOAT_EQ(c->getCollisionShape()->getMargin(), -3.0f);
}

// A restart: the bodies in the world end with it, and so do the kept shapes nobody uses any
// more; a body outside the world (a waste template's) stays with its shape, and the new world
// is the same empty, weightless one.
TEST(PhysicsWorldTest, RebuildEndsTheWorldsBodiesAndTheShapesLeftUnused) {
    // Declared before the world: its end still ends the body outside it.
    bool inWorldEnded = false;
    bool outsideEnded = false;
    PhysicsWorld physics;
    btRigidBody* inWorld = physics.createSphereBody(nullptr, 1.0f, 0, 0, 0, 1.0f);
    btRigidBody* outside = physics.createBoxBody(nullptr, 1, 1, 1, 0, 0, 0, 0.0f);
    // keepShape takes over the shape and hands back a plain pointer. No body uses this one, so
    // nothing but the world keeps it alive.
    btCollisionShape* loose = physics.keepShape(OwnedShape(new btSphereShape(2.0f)));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(physics.keepShape(nullptr), nullptr);
    // After the rebuild inWorld must not be followed any more, so flags outside the bodies record
    // which of them ended.
    quendra::test::watchBody(inWorld, &inWorldEnded);
    quendra::test::watchBody(outside, &outsideEnded);
    physics.dynamics().addRigidBody(inWorld);
    // Three shapes are kept: the sphere's, the box's and the loose one. The null passed above adds
    // nothing to the count.
    ASSERT_EQ(physics.keptShapeCount(), 3u);

    // Membership in the dynamics world decides which body ends: inWorld was added to it, outside
    // was not.
    physics.rebuild();
    EXPECT_TRUE(inWorldEnded);
    EXPECT_FALSE(outsideEnded);
    EXPECT_EQ(physics.bodies(), std::vector<btRigidBody*>{outside});
    EXPECT_EQ(physics.keptShapeCount(), 1u) << "the template's box stays, the sphere and the loose one end";
    EXPECT_EQ(physics.dynamics().getGravity(), btVector3(0, 0, 0));
    EXPECT_EQ(physics.dynamics().getNumCollisionObjects(), 0);
}

TEST(PhysicsWorldTest, TheWorldsEndLeavesNothingOfBulletBehind) {
    const quendra::test::BulletBlockCounter counter;
    // Counted before the world exists and again after its scope has closed, so blocks it holds
    // while alive do not matter.
    const long before = counter.blocks();
    {
        PhysicsWorld physics;
        btRigidBody* body = physics.createBoxBody(nullptr, 1, 1, 1, 0, 0, 0, 1.0f);
        physics.createSphereBody(nullptr, 1.0f, 0, 0, 0, 0.0f); // outside the world
        physics.dynamics().addRigidBody(body);
        physics.dynamics().stepSimulation(1.0f / 60.0f, 1, 1.0f / 60.0f);
        // Rebuilding halfway makes the final count cover both worlds, the one replaced here and
        // the one destroyed at the end of the scope.
        physics.rebuild();
    }
    EXPECT_EQ(counter.blocks(), before);
}

} // namespace
