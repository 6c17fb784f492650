// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>
#include <vector>

class btCollisionShape;

namespace vessa::physics {

// Frees a shape read from a file, with the children of a compound shape, which the file's
// reader made for it alone.
struct ShapeRelease {
    void operator()(btCollisionShape* shape) const;
};
using OwnedShape = std::unique_ptr<btCollisionShape, ShapeRelease>;

// The first collision shape of a ".bcs" file, or none for a missing or damaged file.
OwnedShape loadShapeFile(const char* path);
// loadShapeFile of a file's bytes, read already: the same check and reader.
OwnedShape loadShapeBytes(std::vector<char> bytes);

} // namespace vessa::physics
