// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <BulletFileLoader/btBulletFile.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct btCollisionShapeData;
struct btCompoundShapeData;
struct btConvexHullShapeData;
struct btMultiSphereShapeData;

namespace vessa::physics {

// Bullet's reader of one in-memory ".bcs" file, with a check of the parsed shapes before any of
// them is built: Bullet's importer follows their pointers and element counts blindly.
// The bytes must already have passed isSoundShapeFile().
class ShapeFileReader : public bParse::btBulletFile {
public:
    // Reads the first `length` of `bytes`, which must outlive the reader; they may be changed in
    // place while parsing.
    ShapeFileReader(std::vector<char>& bytes, int length);

    // Parses the file; true when it parsed and every stored shape can be built safely.
    bool readShapes();

private:
    struct Block {
        std::string type;
        int count;
    };
    const Block* blockAt(const void* address, const char* type, int minimumCount) const;
    bool shapeIsSound(const btCollisionShapeData* shape, int depth);
    // The checks of one record, by its kind of shape; `type` is the record type it is stored as.
    bool recordIsSound(const btCollisionShapeData* shape, const char* type, int depth);
    static bool primitiveIsSound(const btCollisionShapeData* shape, const char* type);
    bool hullIsSound(const btConvexHullShapeData& data) const;
    bool multiSphereIsSound(const btMultiSphereShapeData& data) const;
    bool compoundIsSound(const btCompoundShapeData& data, int depth);

    std::map<const void*, Block> blocks_;
    std::set<const btCollisionShapeData*> checked_;
    std::set<const btCollisionShapeData*> onPath_;
};

} // namespace vessa::physics
