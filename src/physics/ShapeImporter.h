// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <BulletWorldImporter/btBulletWorldImporter.h>

namespace vessa::physics {

// Bullet's importer keeps everything it builds from a file (shapes, the children of compound
// shapes, names, lookup tables) and frees none of it unless asked to. This one hands over the
// shape the game keeps, with the children it is made of, and frees everything else it built
// when it goes.
class ShapeImporter : public btBulletWorldImporter {
public:
    ShapeImporter();
    ~ShapeImporter() override;
    ShapeImporter(const ShapeImporter&) = delete;
    ShapeImporter& operator=(const ShapeImporter&) = delete;

    // The index-th shape read, now owned by the caller (releaseShape frees it); null when there
    // is no such shape.
    btCollisionShape* takeShape(int index);

private:
    void disown(btCollisionShape* shape);
};

} // namespace vessa::physics
