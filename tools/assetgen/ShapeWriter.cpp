// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShapeWriter.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <LinearMath/btSerializer.h>
#include <cstdio>
#include <set>
#include <tuple>

namespace {
// Above this many distinct points the hull is simplified before it is stored.
constexpr size_t maxHullPoints = 100;
} // namespace

bool writeConvexHullShape(const std::string& path, const std::vector<glm::vec3>& points)
{
    std::set<std::tuple<float, float, float>> unique;
    for (auto& p : points)
        unique.insert(std::make_tuple(p.x, p.y, p.z));
    btConvexHullShape full;
    for (auto& u : unique)
        full.addPoint(btVector3(std::get<0>(u), std::get<1>(u), std::get<2>(u)), false);
    full.recalcLocalAabb();

    btConvexHullShape stored;
    if (full.getNumPoints() > int(maxHullPoints)) {
        btShapeHull hull(&full);
        hull.buildHull(full.getMargin());
        // Copy x, y, z only: the hull library leaves the fourth lane of its vectors unset, and that
        // lane is stored in the file too (the game's loader refuses non-finite numbers in it).
        for (int i = 0; i < hull.numVertices(); ++i) {
            const btVector3& v = hull.getVertexPointer()[i];
            stored.addPoint(btVector3(v.x(), v.y(), v.z()), false);
        }
    } else {
        for (int i = 0; i < full.getNumPoints(); ++i) {
            const btVector3& v = full.getUnscaledPoints()[i];
            stored.addPoint(btVector3(v.x(), v.y(), v.z()), false);
        }
    }
    stored.recalcLocalAabb();
    // btConvexHullShape never sets these, yet they are written to the file: left alone they hold
    // whatever was in memory (sometimes NaN, which the game's loader rightly refuses).
    stored.setImplicitShapeDimensions(btVector3(0, 0, 0));

    btDefaultSerializer serializer;
    serializer.startSerialization();
    stored.serializeSingleShape(&serializer);
    serializer.finishSerialization();

    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    size_t size = size_t(serializer.getCurrentBufferSize());
    bool ok = std::fwrite(serializer.getBufferPointer(), 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
