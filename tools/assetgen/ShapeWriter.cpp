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
    for (auto& p : points) unique.insert(std::make_tuple(p.x, p.y, p.z));
    btConvexHullShape full;
    for (auto& u : unique) full.addPoint(btVector3(std::get<0>(u), std::get<1>(u), std::get<2>(u)), false);
    full.recalcLocalAabb();

    btConvexHullShape stored;
    if (full.getNumPoints() > int(maxHullPoints)) {
        btShapeHull hull(&full);
        hull.buildHull(full.getMargin());
        for (int i = 0; i < hull.numVertices(); ++i) stored.addPoint(hull.getVertexPointer()[i], false);
    } else {
        for (int i = 0; i < full.getNumPoints(); ++i) stored.addPoint(full.getUnscaledPoints()[i], false);
    }
    stored.recalcLocalAabb();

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
