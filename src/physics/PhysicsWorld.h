// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

class btRigidBody;
class btCollisionShape;

namespace vessa::scene {
class Mesh;
}

// The zero-gravity world of the game state and the makers of its bodies.
void createPhysicsWorld();
// Deletes the world, its bodies and their motion states; shapes stay.
void destroyPhysicsWorld();
// Takes a mesh's body out of the world (when it is in it) and out of the game state's list, and
// deletes it with its motion state, not its shape. The mesh is left without a body.
void releaseBody(vessa::scene::Mesh* mesh);
// Deletes a mesh's body (and its motion state, not its shape) when that body is not in the world:
// the waste templates' bodies, and the station's while the ship's touch keeps it out.
void releaseBodyOutsideWorld(vessa::scene::Mesh* mesh);
btRigidBody* createSphereBody(vessa::scene::Mesh* mesh, float radius, float x, float y, float z, float mass);
btRigidBody* createBoxBody(vessa::scene::Mesh* mesh, float halfX, float halfY, float halfZ, float x, float y,
                           float z, float mass);
btRigidBody* createBodyFromShape(vessa::scene::Mesh* mesh, btCollisionShape* shape, float x, float y, float z,
                                 float mass);
// The first collision shape of a ".bcs" file, or null for a missing or damaged file. The caller
// owns it; releaseShape frees it once no body uses it any more.
btCollisionShape* loadShapeFile(const char* path);
// loadShapeFile of a file's bytes, read already: the same check and reader.
btCollisionShape* loadShapeBytes(std::vector<char> bytes);
// Deletes a shape from loadShapeFile, with the children of a compound shape.
void releaseShape(btCollisionShape* shape);
