// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "physics/ShapeFile.h"

#include <cstddef>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace vessa::scene {
class Mesh;
}

namespace vessa::physics {

// Ends a body with the motion state it moves by.
struct BodyRelease {
    void operator()(btRigidBody* body) const;
};
using OwnedBody = std::unique_ptr<btRigidBody, BodyRelease>;

// The game's zero-gravity world with the four parts Bullet builds it from, and every body and
// shape made or kept here. Bullet holds them by bare pointers; they end here and nowhere else:
// bodies out of the world first, then the world, then its parts, then the shapes.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() const { return *world; }

    // Bodies are made outside the world, with the mesh as their user pointer: the caller adds the
    // ones that take part. A shape handed in stays its owner's (keepShape makes this world that).
    btRigidBody* createSphereBody(vessa::scene::Mesh* mesh, float radius, float x, float y, float z, float mass);
    btRigidBody* createBoxBody(vessa::scene::Mesh* mesh, float halfX, float halfY, float halfZ, float x, float y,
                               float z, float mass);
    btRigidBody* createBodyFromShape(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z,
                                     float mass);
    // Holds a shape (a loaded one) for the bodies made around it; null stays null.
    btCollisionShape* keepShape(OwnedShape shape);

    // Takes a mesh's body out of the world (when it is in it) and ends it, not its shape. The mesh
    // is left without a body.
    void releaseBody(vessa::scene::Mesh* mesh);

    // A restart's fresh world: every body in it ends (meshes still holding one must forget it),
    // then the world and its parts are made again. Bodies outside the world stay, and so do the
    // kept shapes they use; the other kept shapes end.
    void rebuild();

    // The living bodies, in the order they were made.
    std::vector<btRigidBody*> bodies() const;
    std::size_t bodyCount() const { return ownedBodies.size(); }
    // The one made `index`-th of those living: a body released moves those made after it down
    // one place, in their order.
    btRigidBody* body(std::size_t index) const { return ownedBodies[index].get(); }
    std::size_t keptShapeCount() const { return shapes.size(); }

private:
    void makeWorld();
    void endWorld();
    btRigidBody* makeBody(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z, float mass,
                          float friction);
    void endBody(const btRigidBody* body);

    std::vector<OwnedShape> shapes;
    std::vector<OwnedBody> ownedBodies;
    // Made in this order; the world uses the other four and ends first.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

} // namespace vessa::physics
