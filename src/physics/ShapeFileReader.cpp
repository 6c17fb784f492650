// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/ShapeFileReader.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btMultiSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletFileLoader/bDNA.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstring>

namespace vessa::physics {

namespace {

// Compound shapes nest; real files go one or two levels deep.
constexpr int kMaxNesting = 16;

// NaN and both infinities fail here or in std::isfinite, so one bad component refuses the whole
// vector, transform or shape that holds it.
bool finite(float value) {
    return std::isfinite(value);
}
bool finite(const btVector3FloatData& v) {
    return finite(v.m_floats[0]) && finite(v.m_floats[1]) && finite(v.m_floats[2]);
}
bool finite(const btVector3DoubleData& v) {
    return std::isfinite(v.m_floats[0]) && std::isfinite(v.m_floats[1]) && std::isfinite(v.m_floats[2]);
}
bool finite(const btTransformFloatData& t) {
    return finite(t.m_origin) && finite(t.m_basis.m_el[0]) && finite(t.m_basis.m_el[1]) && finite(t.m_basis.m_el[2]);
}
bool finite(const btConvexInternalShapeData& d) {
    return finite(d.m_localScaling) && finite(d.m_implicitShapeDimensions) && finite(d.m_collisionMargin);
}
bool isAxis(int axis) {
    return axis >= 0 && axis <= 2;
}

// The names whose records begin with a btCollisionShapeData, directly or through
// btConvexInternalShapeData. shapeIsSound asks this before it reads m_name or m_shapeType, since
// another kind of block may be too short to hold those fields.
bool isShapeRecord(const std::string& type) {
    static const char* const kShapeRecords[] = {
        "btConvexInternalShapeData", "btCapsuleShapeData",    "btCylinderShapeData",    "btConeShapeData",
        "btStaticPlaneShapeData",    "btConvexHullShapeData", "btMultiSphereShapeData", "btCompoundShapeData"};
    for (const char* record : kShapeRecords) {
        if (type == record) {
            return true;
        }
    }
    return false;
}

} // namespace

ShapeFileReader::ShapeFileReader(std::vector<char>& bytes, int length) : bParse::btBulletFile(bytes.data(), length) {}

// Matches only the exact start of a block: an address inside one finds nothing. A hull claiming 8
// points over a block of 6 gets null; over a block of 8 or 10 it gets the block.
const ShapeFileReader::Block* ShapeFileReader::blockAt(const void* address, const char* type, int minimumCount) const {
    const auto found = blocks_.find(address);
    if (found == blocks_.end() || found->second.type != type || found->second.count < minimumCount) {
        return nullptr;
    }
    return &found->second;
}

// Parses, then indexes the blocks, then walks the shapes: the walk follows a pointer only if
// blocks_ holds it, so the index must be complete before the first shapeIsSound call.
bool ShapeFileReader::readShapes() {
    if (!ok()) {
        return false;
    }
    parse(0);
    if (!ok() || !mFileDNA || !mMemoryDNA) {
        return false;
    }
    // Every parsed block, by the address the shapes' pointers now hold, with its type and count.
    // Blocks of types the running Bullet does not know stay raw bytes: nothing may point there.
    for (int i = 0; i < m_chunks.size(); ++i) {
        const bParse::bChunkInd& chunk = m_chunks[i];
        // dna_nr indexes the file's own struct table, so its range is checked before getStruct.
        // Leaving out null addresses also means that a null shape pointer is not found in blocks_
        // and gets refused.
        if (!chunk.oldPtr || chunk.dna_nr < 0 || chunk.dna_nr >= mFileDNA->getNumStructs()) {
            continue;
        }
        // A struct's first entry is the index of its type name. The lookup uses the file's
        // catalogue because the chunk's number counts there; the running Bullet may number its
        // structs differently.
        const char* type = mFileDNA->getType(mFileDNA->getStruct(chunk.dna_nr)[0]);
        if (mMemoryDNA->getReverseType(type) < 0) {
            continue;
        }
        blocks_[chunk.oldPtr] = Block{type, chunk.nr};
    }
    if (m_collisionShapes.size() == 0) {
        return false;
    }
    for (int i = 0; i < m_collisionShapes.size(); ++i) {
        if (!shapeIsSound(reinterpret_cast<const btCollisionShapeData*>(m_collisionShapes[i]), 0)) {
            return false;
        }
    }
    return true;
}

// Only the kinds of shape the importer builds from plain numbers and arrays are accepted; each
// must be stored in its own record type, with every pointer landing on a block of the right type
// holding at least as many elements as the shape claims.
bool ShapeFileReader::shapeIsSound(const btCollisionShapeData* shape, int depth) {
    // Depths 0 to 16 pass and 17 is refused. onPath_ holds just the compounds being walked at this
    // moment, so meeting one again means a cycle: A holding B holding A stops at the second A.
    if (depth > kMaxNesting || onPath_.count(shape)) {
        return false; // a compound containing itself would make the importer recurse forever
    }
    // A shape shared by several parents is walked once. Without this, 16 levels of compounds that
    // each name the next one twice would cost 2^16 = 65536 visits to the last.
    if (checked_.count(shape)) {
        return true;
    }
    const Block* block = blocks_.count(shape) ? &blocks_.at(shape) : nullptr;
    // The order matters: the record type must be known before m_name is read from it. A name may
    // be null, but otherwise must be the start of a known block.
    if (!block || block->count < 1 || !isShapeRecord(block->type) || (shape->m_name && !blocks_.count(shape->m_name))) {
        return false;
    }
    const bool sound = recordIsSound(shape, block->type.c_str(), depth);
    if (sound) {
        checked_.insert(shape);
    }
    return sound;
}

// The file states a shape's kind twice, as m_shapeType and as the block's record type, and the two
// can disagree. The record's name is compared first in each accepted case, so a short record is
// not read through a longer type.
bool ShapeFileReader::recordIsSound(const btCollisionShapeData* shape, const char* type, int depth) {
    switch (shape->m_shapeType) {
    case CONVEX_HULL_SHAPE_PROXYTYPE:
        return std::strcmp(type, "btConvexHullShapeData") == 0 &&
               hullIsSound(*reinterpret_cast<const btConvexHullShapeData*>(shape));
    case MULTI_SPHERE_SHAPE_PROXYTYPE:
        return std::strcmp(type, "btMultiSphereShapeData") == 0 &&
               multiSphereIsSound(*reinterpret_cast<const btMultiSphereShapeData*>(shape));
    case COMPOUND_SHAPE_PROXYTYPE:
        return std::strcmp(type, "btCompoundShapeData") == 0 &&
               compoundIsSound(*reinterpret_cast<const btCompoundShapeData*>(shape), depth);
    default:
        return primitiveIsSound(shape, type);
    }
}

// The shapes made of numbers alone: a box, a sphere, a capsule, a cylinder, a cone, a plane.
bool ShapeFileReader::primitiveIsSound(const btCollisionShapeData* shape, const char* type) {
    switch (shape->m_shapeType) {
    case BOX_SHAPE_PROXYTYPE:
    case SPHERE_SHAPE_PROXYTYPE:
        return std::strcmp(type, "btConvexInternalShapeData") == 0 &&
               finite(*reinterpret_cast<const btConvexInternalShapeData*>(shape));
    case CAPSULE_SHAPE_PROXYTYPE: {
        // The cast reads nothing yet; the name comparison runs before m_upAxis is touched. The
        // same holds for the cases below.
        const auto* data = reinterpret_cast<const btCapsuleShapeData*>(shape);
        return std::strcmp(type, "btCapsuleShapeData") == 0 && isAxis(data->m_upAxis) &&
               finite(data->m_convexInternalShapeData);
    }
    case CYLINDER_SHAPE_PROXYTYPE: {
        const auto* data = reinterpret_cast<const btCylinderShapeData*>(shape);
        return std::strcmp(type, "btCylinderShapeData") == 0 && isAxis(data->m_upAxis) &&
               finite(data->m_convexInternalShapeData);
    }
    case CONE_SHAPE_PROXYTYPE: {
        const auto* data = reinterpret_cast<const btConeShapeData*>(shape);
        return std::strcmp(type, "btConeShapeData") == 0 && isAxis(data->m_upIndex) &&
               finite(data->m_convexInternalShapeData);
    }
    case STATIC_PLANE_PROXYTYPE: {
        const auto* data = reinterpret_cast<const btStaticPlaneShapeData*>(shape);
        return std::strcmp(type, "btStaticPlaneShapeData") == 0 && finite(data->m_localScaling) &&
               finite(data->m_planeNormal) && finite(data->m_planeConstant);
    }
    default:
        return false; // kinds the game never stores (meshes, terrain, ...) are refused
    }
}

// Points may come as floats, doubles or both, and each array present must hold n elements. The
// loop runs only while sound is true, so no point is read from a block that is missing or too
// small.
bool ShapeFileReader::hullIsSound(const btConvexHullShapeData& data) const {
    const int n = data.m_numUnscaledPoints;
    const auto* floats = data.m_unscaledPointsFloatPtr;
    const auto* doubles = data.m_unscaledPointsDoublePtr;
    // A hull needs a point: Bullet indexes its point list with -1 when it is empty.
    bool sound = n >= 1 && (floats || doubles) && finite(data.m_convexInternalShapeData) &&
                 (!floats || blockAt(floats, "btVector3FloatData", n)) &&
                 (!doubles || blockAt(doubles, "btVector3DoubleData", n));
    for (int i = 0; sound && i < n; ++i) {
        sound = (!floats || finite(floats[i])) && (!doubles || finite(doubles[i]));
    }
    return sound;
}

bool ShapeFileReader::multiSphereIsSound(const btMultiSphereShapeData& data) const {
    const int n = data.m_localPositionArraySize;
    bool sound = n >= 1 && finite(data.m_convexInternalShapeData) &&
                 blockAt(data.m_localPositionArrayPtr, "btPositionAndRadius", n);
    for (int i = 0; sound && i < n; ++i) {
        sound = finite(data.m_localPositionArrayPtr[i].m_pos) && finite(data.m_localPositionArrayPtr[i].m_radius);
    }
    return sound;
}

// An empty compound passes whatever its child pointer holds; a negative count fails.
bool ShapeFileReader::compoundIsSound(const btCompoundShapeData& data, int depth) {
    const int n = data.m_numChildShapes;
    bool sound = n >= 0 && (n == 0 || blockAt(data.m_childShapePtr, "btCompoundShapeChildData", n));
    // The record starts with its btCollisionShapeData, so this is the same address that
    // shapeIsSound was given and looks up in onPath_.
    const auto* shape = reinterpret_cast<const btCollisionShapeData*>(&data);
    onPath_.insert(shape);
    for (int i = 0; sound && i < n; ++i) {
        const btCompoundShapeChildData& child = data.m_childShapePtr[i];
        sound = finite(child.m_transform) && shapeIsSound(child.m_childShape, depth + 1);
    }
    // Only ancestors may stay on the path: a compound used twice side by side is no cycle.
    onPath_.erase(shape);
    return sound;
}

} // namespace vessa::physics
