// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/PhysicsWorld.h"

#include "app/GameState.h"
#include "physics/ShapeFileCheck.h"
#include "physics/ShapeFileReader.h"
#include "physics/ShapeImporter.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Sphere and box bodies grip hard; bodies around a prepared shape slide a little.
constexpr btScalar kPrimitiveFriction = 10.0f;
constexpr btScalar kShapeFriction = 1.0f;
// Zero bytes kept after a shape file's end while Bullet reads it.
constexpr std::size_t kReadSlack = 16;

btRigidBody* makeBody(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z, float mass,
                      btScalar friction) {
    btVector3 localInertia(0, 0, 0);
    if (mass != 0.0f) {
        shape->calculateLocalInertia(mass, localInertia);
    }
    btTransform start;
    start.setIdentity();
    start.setOrigin(btVector3(x, y, z));
    auto motionState = std::make_unique<btDefaultMotionState>(start);
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState.get(), shape, localInertia);
    // Bullet keeps bare pointers: the body and its motion state end together in deleteBody.
    btRigidBody* body = std::make_unique<btRigidBody>(info).release();
    motionState.release();
    gameState.rigidBodies.push_back(body);
    body->setFriction(friction);
    body->setUserPointer(mesh);
    return body;
}

bool isInWorld(const btCollisionObject* object) {
    if (!gameState.dynamicsWorld) {
        return false;
    }
    const btCollisionObjectArray& objects = gameState.dynamicsWorld->getCollisionObjectArray();
    return objects.findLinearSearch(const_cast<btCollisionObject*>(object)) < objects.size();
}

// Ends a body made by makeBody, with the motion state it owns.
void deleteBody(btCollisionObject* object) {
    const std::unique_ptr<btCollisionObject> owned(object);
    if (btRigidBody* body = btRigidBody::upcast(object)) {
        const std::unique_ptr<btMotionState> motion(body->getMotionState());
        body->setMotionState(nullptr);
    }
}

// Meshes that are alive while the world is torn down and may hold one of its bodies. User pointers
// are not followed: at shutdown the meshes are already gone when the world is destroyed.
void forgetBody(const btCollisionObject* object) {
    auto clear = [object](vessa::scene::Mesh* mesh) {
        if (mesh && mesh->rigidBody == object) {
            mesh->rigidBody = nullptr;
        }
    };
    clear(gameState.ship.get());
    clear(gameState.station.get());
    for (const auto& entry : gameState.spawnedWaste) {
        clear(entry.first.get());
    }
}

} // namespace

void createPhysicsWorld() {
    GameState& g = gameState;
    g.collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    g.dispatcher = std::make_unique<btCollisionDispatcher>(g.collisionConfiguration.get());
    g.broadphase = std::make_unique<btDbvtBroadphase>();
    g.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    g.dynamicsWorld = std::make_unique<btDiscreteDynamicsWorld>(g.dispatcher.get(), g.broadphase.get(), g.solver.get(),
                                                                g.collisionConfiguration.get());
    gameState.dynamicsWorld->setGravity(btVector3(0, 0, 0)); // space: things float
}

void releaseBody(vessa::scene::Mesh* mesh) {
    if (!mesh || !mesh->rigidBody) {
        return;
    }
    btRigidBody* body = mesh->rigidBody;
    mesh->rigidBody = nullptr;
    // Only the world's bodies have a broadphase handle.
    if (gameState.dynamicsWorld && body->getBroadphaseHandle()) {
        gameState.dynamicsWorld->removeRigidBody(body);
    }
    auto& bodies = gameState.rigidBodies;
    bodies.erase(std::remove(bodies.begin(), bodies.end(), body), bodies.end());
    deleteBody(body);
}

void releaseBodyOutsideWorld(vessa::scene::Mesh* mesh) {
    if (mesh && mesh->rigidBody && !isInWorld(mesh->rigidBody)) {
        releaseBody(mesh);
    }
}

void destroyPhysicsWorld() {
    // Which bodies die here: every body in the world, plus the station's body when it is out of the
    // world (the ship's touch takes it out; nothing else would ever release it). Bodies of the waste
    // templates are never in the world and stay: a restart spawns new waste around their shapes.
    // Collected waste is released by the waste pass itself. Shapes are never deleted here.
    releaseBodyOutsideWorld(gameState.station.get());

    if (btDiscreteDynamicsWorld* world = gameState.dynamicsWorld.get()) {
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
            btCollisionObject* object = world->getCollisionObjectArray()[i];
            world->removeCollisionObject(object);
            forgetBody(object);
            deleteBody(object);
        }
    }
    gameState.rigidBodies.clear();

    // The world first: it uses the other four.
    gameState.dynamicsWorld.reset();
    gameState.solver.reset();
    gameState.broadphase.reset();
    gameState.dispatcher.reset();
    gameState.collisionConfiguration.reset();
}

btRigidBody* createSphereBody(vessa::scene::Mesh* mesh, float radius, float x, float y, float z, float mass) {
    // releaseShape frees the shape once no body uses it.
    return makeBody(mesh, std::make_unique<btSphereShape>(radius).release(), x, y, z, mass, kPrimitiveFriction);
}

btRigidBody* createBoxBody(vessa::scene::Mesh* mesh, float halfX, float halfY, float halfZ, float x, float y,
                           float z, float mass) {
    return makeBody(mesh, std::make_unique<btBoxShape>(btVector3(halfX, halfY, halfZ)).release(), x, y, z, mass,
                    kPrimitiveFriction);
}

btRigidBody* createBodyFromShape(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z,
                                 float mass) {
    return makeBody(mesh, shape, x, y, z, mass, kShapeFriction);
}

btCollisionShape* loadShapeFile(const char* path) {
    StartupClock::Scope timed(StartupClock::Shapes);
    if (!path) {
        return nullptr;
    }
    std::vector<char> bytes;
    if (!readShapeFile(vessa::platform::nativePath(path), bytes)) {
        return nullptr;
    }
    return loadShapeBytes(std::move(bytes));
}

btCollisionShape* loadShapeBytes(std::vector<char> bytes) {
    // Bullet's reader trusts its input; only a file whose structure holds up is handed to it.
    if (!isSoundShapeFile(bytes)) {
        return nullptr;
    }
    // Bullet's reader may look a few bytes past the end while searching the file; give it zeros.
    const int length = static_cast<int>(bytes.size());
    bytes.resize(bytes.size() + kReadSlack, 0);
    ShapeFileReader file(bytes, length);
    if (!file.readShapes()) {
        return nullptr;
    }
    ShapeImporter importer;
    if (!importer.convertAllObjects(&file)) {
        return nullptr;
    }
    return importer.takeShape(0);
}

void releaseShape(btCollisionShape* shape) {
    const std::unique_ptr<btCollisionShape> owned(shape);
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<btCompoundShape*>(shape);
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) {
            releaseShape(compound->getChildShape(i));
        }
    }
}
