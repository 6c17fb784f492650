// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape from the game's own loader, freed when the test is done with it.
#include "physics/ShapeFile.h"

namespace quendra::test {

using LoadedShape = vessa::physics::OwnedShape;

inline LoadedShape loadShape(const char* path) {
    return vessa::physics::loadShapeFile(path);
}

} // namespace quendra::test
