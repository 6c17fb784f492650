// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/PhysicsWorld.h"

#include "scene/Mesh.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

namespace vessa::physics {

namespace {
// Sphere and box bodies grip hard; bodies around a prepared shape slide a little.
constexpr btScalar kPrimitiveFriction = 10.0f;
// Bullet by default multiplies the friction of two touching bodies: a sphere against a prepared
// shape gets 10 * 1 = 10, two prepared shapes get 1 * 1 = 1.
constexpr btScalar kShapeFriction = 1.0f;
} // namespace

void BodyRelease::operator()(btRigidBody* body) const {
    // Bullet does not free a body's motion state, so it is done here. Locals end in reverse order:
    // the motion state goes first, already detached from the body, and then the body.
    const std::unique_ptr<btRigidBody> owned(body);
    if (body) {
        const std::unique_ptr<btMotionState> motion(body->getMotionState());
        body->setMotionState(nullptr);
    }
}

PhysicsWorld::PhysicsWorld() {
    makeWorld();
}

PhysicsWorld::~PhysicsWorld() {
    endWorld();
    // Bodies outside the world are all that is left; then the shapes they used.
    ownedBodies.clear();
    shapes.clear();
}

void PhysicsWorld::makeWorld() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0, 0, 0)); // space: things float
}

void PhysicsWorld::endWorld() {
    // Runs from the back because removing an object shrinks this array, and Bullet fills the gap
    // with the last entry. Each body leaves the world before it is freed, so the world holds no
    // dangling pointer.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world->getCollisionObjectArray()[i];
        world->removeCollisionObject(object);
        // The upcast gives null for an object that is not a rigid body, and endBody then finds no
        // match and does nothing.
        endBody(btRigidBody::upcast(object));
    }
    // The world first: it uses the other four.
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

void PhysicsWorld::rebuild() {
    // Has to come before the search for unused shapes: once the world's bodies are gone, only
    // bodies outside it still count as users.
    endWorld();
    makeWorld();
    auto unused = [this](const OwnedShape& shape) {
        return std::none_of(ownedBodies.begin(), ownedBodies.end(),
                            [&shape](const OwnedBody& body) { return body->getCollisionShape() == shape.get(); });
    };
    shapes.erase(std::remove_if(shapes.begin(), shapes.end(), unused), shapes.end());
}

btRigidBody* PhysicsWorld::makeBody(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z,
                                    float mass, float friction) {
    btVector3 localInertia(0, 0, 0);
    // Bullet treats mass 0 as a static body, whose inertia stays zero. Otherwise the shape gives
    // it: a sphere of mass 10 and radius 2 gets 0.4 * 10 * 4 = 16 on each axis.
    if (mass != 0.0f) {
        shape->calculateLocalInertia(mass, localInertia);
    }
    btTransform start;
    start.setIdentity();
    start.setOrigin(btVector3(x, y, z));
    auto motionState = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState.get(), shape, localInertia);
    // The body passes through a bare pointer because ownedBodies uses BodyRelease as its deleter,
    // which a plain unique_ptr does not convert to.
    ownedBodies.emplace_back(std::make_unique<btRigidBody>(info).release());
    motionState.release(); // the body's now: BodyRelease ends them together
    btRigidBody* body = ownedBodies.back().get();
    body->setFriction(friction);
    body->setUserPointer(mesh);
    return body;
}

btRigidBody* PhysicsWorld::createSphereBody(vessa::scene::Mesh* mesh, float radius, float x, float y, float z,
                                            float mass) {
    // The shape is kept before the body is made, since the body only borrows it. It outlives
    // releaseBody and ends with a rebuild that finds it unused, or with this object.
    btCollisionShape* shape = keepShape(OwnedShape(std::make_unique<btSphereShape>(radius).release()));
    return makeBody(mesh, shape, x, y, z, mass, kPrimitiveFriction);
}

btRigidBody* PhysicsWorld::createBoxBody(vessa::scene::Mesh* mesh, float halfX, float halfY, float halfZ, float x,
                                         float y, float z, float mass) {
    // Bullet takes half extents, so a halfX of 1 makes a box 2 units wide.
    btCollisionShape* shape =
        keepShape(OwnedShape(std::make_unique<btBoxShape>(btVector3(halfX, halfY, halfZ)).release()));
    return makeBody(mesh, shape, x, y, z, mass, kPrimitiveFriction);
}

btRigidBody* PhysicsWorld::createBodyFromShape(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y,
                                               float z, float mass) {
    return makeBody(mesh, shape, x, y, z, mass, kShapeFriction);
}

btCollisionShape* PhysicsWorld::keepShape(OwnedShape shape) {
    if (!shape) {
        return nullptr;
    }
    // The returned pointer stays good when the vector grows, because only the owning pointers
    // move, not the shapes.
    shapes.push_back(std::move(shape));
    return shapes.back().get();
}

void PhysicsWorld::endBody(const btRigidBody* body) {
    // Compares addresses only, so a body not owned here is left alone. The remaining bodies keep
    // their order, which body(index) relies on.
    ownedBodies.erase(std::remove_if(ownedBodies.begin(), ownedBodies.end(),
                                     [body](const OwnedBody& owned) { return owned.get() == body; }),
                      ownedBodies.end());
}

void PhysicsWorld::releaseBody(vessa::scene::Mesh* mesh) {
    if (!mesh || !mesh->rigidBody) {
        return;
    }
    btRigidBody* body = mesh->rigidBody;
    // The mesh forgets the body before it is freed, so a second call for the same mesh returns
    // early.
    mesh->rigidBody = nullptr;
    // Only the world's bodies have a broadphase handle.
    if (body->getBroadphaseHandle()) {
        world->removeRigidBody(body);
    }
    endBody(body);
}

// The list is a snapshot of borrowed pointers: releasing a body or rebuilding the world leaves the
// pointers to ended bodies dangling in it.
std::vector<btRigidBody*> PhysicsWorld::bodies() const {
    std::vector<btRigidBody*> list;
    for (const OwnedBody& body : ownedBodies) {
        list.push_back(body.get());
    }
    return list;
}

} // namespace vessa::physics
