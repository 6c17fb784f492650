// SPDX-License-Identifier: GPL-3.0-or-later
// Collision shape files (".bcs", Bullet's serialization format): any bytes through the game's
// loadShapeBytes (the body of loadShapeFile): the game's structure check, then Bullet's reader
// with the game's check of the parsed shapes, then Bullet's importer. A shape that comes out is
// given a mass, as the waste's bodies are, and released.
#include "QuietConsole.h"
#include "physics/ShapeFile.h"

#include <btBulletCollisionCommon.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace vessa::physics;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendra::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const OwnedShape shape = loadShapeBytes(std::vector<char>(bytes, bytes + size));
    if (shape) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(1.0f, inertia);
    }
    return 0;
}
