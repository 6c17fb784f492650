// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape from loadShapeFile, released with releaseShape when the test is done with it.
#include "physics/PhysicsWorld.h"

#include <memory>

namespace quendra::test {

struct ShapeRelease {
    void operator()(btCollisionShape* shape) const { releaseShape(shape); }
};
using LoadedShape = std::unique_ptr<btCollisionShape, ShapeRelease>;

inline LoadedShape loadShape(const char* path) { return LoadedShape(loadShapeFile(path)); }

} // namespace quendra::test
