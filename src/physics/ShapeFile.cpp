// SPDX-License-Identifier: GPL-3.0-or-later
#include "physics/ShapeFile.h"

#include "physics/ShapeFileCheck.h"
#include "physics/ShapeFileReader.h"
#include "physics/ShapeImporter.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"

#include <btBulletCollisionCommon.h>

#include <utility>

using vessa::platform::StartupClock;

namespace vessa::physics {

namespace {
// Zero bytes kept after a shape file's end while Bullet reads it.
constexpr std::size_t kReadSlack = 16;
} // namespace

void ShapeRelease::operator()(btCollisionShape* shape) const {
    const std::unique_ptr<btCollisionShape> owned(shape);
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<btCompoundShape*>(shape);
        for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) {
            (*this)(compound->getChildShape(i));
        }
    }
}

OwnedShape loadShapeFile(const char* path) {
    StartupClock::Scope timed(StartupClock::Shapes);
    if (!path) {
        return nullptr;
    }
    std::vector<char> bytes;
    if (!readShapeFile(vessa::platform::nativePath(path), bytes)) {
        return nullptr;
    }
    return loadShapeBytes(std::move(bytes));
}

OwnedShape loadShapeBytes(std::vector<char> bytes) {
    // Bullet's reader trusts its input; only a file whose structure holds up is handed to it.
    if (!isSoundShapeFile(bytes)) {
        return nullptr;
    }
    // Bullet's reader may look a few bytes past the end while searching the file; give it zeros.
    const int length = static_cast<int>(bytes.size());
    bytes.resize(bytes.size() + kReadSlack, 0);
    ShapeFileReader file(bytes, length);
    if (!file.readShapes()) {
        return nullptr;
    }
    ShapeImporter importer;
    if (!importer.convertAllObjects(&file)) {
        return nullptr;
    }
    return OwnedShape(importer.takeShape(0));
}

} // namespace vessa::physics
