// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/ShapeImporter.h"

#include <btBulletCollisionCommon.h>

namespace vessa::physics {

ShapeImporter::ShapeImporter() : btBulletWorldImporter(nullptr) {
    setVerboseMode(0);
}

ShapeImporter::~ShapeImporter() {
    deleteAllData();
}

// Taking a shape renumbers the rest: remove swaps the last entry into the gap, so taking 0 from
// plain shapes A, B, C leaves C, B.
btCollisionShape* ShapeImporter::takeShape(int index) {
    if (index < 0 || index >= getNumCollisionShapes()) {
        return nullptr;
    }
    btCollisionShape* shape = getCollisionShapeByIndex(index);
    disown(shape);
    return shape;
}

// Once off the list, a shape is no longer freed by deleteAllData. Children have entries of their
// own there, so they must come off too.
void ShapeImporter::disown(btCollisionShape* shape) {
    m_allocatedCollisionShapes.remove(shape);
    if (shape->isCompound()) {
        auto* compound = static_cast<btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            disown(compound->getChildShape(i));
        }
    }
}

} // namespace vessa::physics
