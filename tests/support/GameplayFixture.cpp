// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/GameState.h"
#include "app/InputHandler.h"
#include "app/WorldPopulation.h"
#include "physics/PhysicsWorld.h"
#include "scene/Camera.h"
#include "scene/GameCameras.h"
#include "scene/Linked_Mesh.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "scene/PerspectiveProjection.h"

#include <LinearMath/btSerializer.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <fstream>

using namespace vessa::app;
using namespace vessa::physics;

namespace fs = std::filesystem;

namespace quendra::test {

// Builds the world that gameplay tests run in: collision shapes on disk, a fresh global game state
// and the objects in it. SetUp resets the state and calls the test's setUpWorld, which can use
// enterShapeTree to write box shapes into a temporary tree and make it the working directory, and
// then buildWorld to fill the state. TearDown undoes this in reverse and returns to the directory
// saved at the start.
void writeBoxShapeFile(const std::string& nativePath, float halfX, float halfY, float halfZ) {
    btBoxShape box(btVector3(halfX, halfY, halfZ));
    btDefaultSerializer serializer;
    serializer.startSerialization();
    box.serializeSingleShape(&serializer);
    serializer.finishSerialization();
    fs::create_directories(fs::path(nativePath).parent_path());
    std::ofstream out(nativePath, std::ios::binary);
    // Written by length, since the serialized data is binary and may contain zero bytes.
    out.write(reinterpret_cast<const char*>(serializer.getBufferPointer()), serializer.getCurrentBufferSize());
}

void GameplayTest::SetUp() {
    gameState = GameState{};
    releaseInputLatches();
    gameState.input = &input;
    gameState.sound = &sound;
    gameState.windowWidth = 800;
    gameState.windowHeight = 600;
    std::error_code failed;
    // Remembered before setUpWorld runs, because that may change the working directory.
    previousDirectory = fs::current_path(failed).string();
    setUpWorld();
}

// The test's own teardown runs while the world still exists. The population is released before the
// state is replaced, and the directory is left before the tree is removed, as Windows won't delete
// a current directory.
void GameplayTest::TearDown() {
    tearDownWorld();
    releasePopulation();
    gameState = GameState{};
    shader = nullptr;
    std::error_code failed;
    fs::current_path(previousDirectory, failed);
    if (failed) {
        ADD_FAILURE() << "could not return to " << previousDirectory;
    }
    tree.reset();
}

void GameplayTest::enterShapeTree(bool withWasteShapes) {
    tree.emplace();
    ASSERT_FALSE(tree->path.empty());
    const std::string treeDirectory = tree->path.string();
    // The numbers are half sizes: this box is 4 x 2 x 6.
    writeBoxShapeFile(treeDirectory + "/data/models/SpaceShip/spaceship_shape.bcs", 2.0f, 1.0f, 3.0f);
    writeBoxShapeFile(treeDirectory + "/data/models/port/portshape.bcs", 6.0f, 6.0f, 6.0f);
    if (withWasteShapes) {
        for (const char* path :
             {"/data/models/randomObjs/longObjShape.bcs", "/data/models/Raumschiff/RaumschiffShape.bcs",
              "/data/models/Propeller/ProbellerShape.bcs", "/data/models/randomObjs/brokenDashShape.bcs",
              "/data/models/randomObjs/CrystalObjShape.bcs"}) {
            writeBoxShapeFile(treeDirectory + path, 1.5f, 1.5f, 1.5f);
        }
    }
    std::error_code failed;
    fs::current_path(tree->path, failed);
    ASSERT_FALSE(failed) << "could not enter " << treeDirectory;
}

void GameplayTest::buildWorld() {
    // Physics comes first, so that the world exists before the waste, ship and station are made.
    gameState.physics = std::make_unique<PhysicsWorld>();
    createWasteTemplates();
    spawnWaste();
    createShip();
    createStation();
    using vessa::scene::Camera;
    using vessa::scene::PerspectiveProjection;
    using namespace vessa::scene::gameCameras;
    gameState.cameraProjection = std::make_unique<PerspectiveProjection>(kFieldOfView, kNearPlane, kFarPlane);
    // Both cameras get this plain pointer while the state owns the projection, so it mustn't be
    // replaced while they are in use.
    vessa::scene::Projection* projection = gameState.cameraProjection.get();
    gameState.chaseCamera =
        std::make_unique<Camera>(glm::mat4(1.0f), projection, &input, kChaseEyeOffset, kChaseTargetOffset);
    gameState.cockpitCamera =
        std::make_unique<Camera>(glm::mat4(1.0f), projection, &input, kCockpitEyeOffset, kCockpitTargetOffset);
    gameState.currentCamera = gameState.chaseCamera.get();
}

} // namespace quendra::test
