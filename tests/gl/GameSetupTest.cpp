// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSetup.h"

#include "app/GameState.h"
#include "assets/Mesh.h"
#include "assets/Shader.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameRenderer.h"
#include "support/BulletBlockCounter.h"
#include "support/GlContext.h"
#include "support/RecordingSound.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>


using namespace quendra::test;

using GameSetupTest = GlTest;

TEST_F(GameSetupTest, ShutdownSkipsWhatWasNeverBuiltAndStopsTheSound) {
    RecordingSound sound;
    gameState.sound = &sound;
    shutdownGame();
    EXPECT_EQ(sound.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(gameState.meshShader, nullptr);
    EXPECT_EQ(gameState.dynamicsWorld, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    gameState.sound = nullptr;
}

namespace {
// Notes its own deletion, so the test sees which bodies shutdown released.
class WatchedMotionState : public btDefaultMotionState {
public:
    explicit WatchedMotionState(bool* deleted) : deleted_(deleted) {}
    ~WatchedMotionState() override { *deleted_ = true; }

private:
    bool* deleted_;
};
} // namespace

TEST_F(GameSetupTest, ShutdownReleasesBodiesThatAreOutsideTheWorld) {
    // The templates' bodies never enter the world, and the station's leaves it when the ship
    // touches the station: the world's teardown alone would leave them behind.
    gameState.meshShader = new Shader("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    createPhysicsWorld();
    auto* wasteTemplate = new vessa::scene::Mesh(glm::mat4(1.0f), gameState.meshShader);
    wasteTemplate->rigidBody = createBoxBody(wasteTemplate, 1, 1, 1, 0, 0, 0, 0.0f);
    gameState.wasteTemplates.push_back(wasteTemplate);
    gameState.station = new vessa::scene::Mesh(glm::mat4(1.0f), gameState.meshShader);
    gameState.station->rigidBody = createSphereBody(gameState.station, 1.0f, 0, 0, 0, 1.0f);

    bool templateReleased = false, stationReleased = false;
    delete wasteTemplate->rigidBody->getMotionState();
    wasteTemplate->rigidBody->setMotionState(new WatchedMotionState(&templateReleased));
    delete gameState.station->rigidBody->getMotionState();
    gameState.station->rigidBody->setMotionState(new WatchedMotionState(&stationReleased));

    shutdownGame();

    EXPECT_TRUE(templateReleased);
    EXPECT_TRUE(stationReleased);
    EXPECT_TRUE(gameState.rigidBodies.empty());
    EXPECT_TRUE(gameState.wasteTemplates.empty());
    EXPECT_EQ(gameState.station, nullptr);
}

TEST_F(GameSetupTest, ASecondSetUpInTheSameProcessStartsFromEmptyStores) {
    // The game's data lies below the build folder, where the tests run.
    const BulletBlockCounter bullet;
    for (int round = 0; round < 2; ++round) {
        const long bulletBefore = bullet.blocks();
        initGame(context->window());
        ASSERT_NE(gameState.ship, nullptr);
        EXPECT_FALSE(vessa::scene::Mesh::vertexStores.empty()) << "round " << round;
        drawFrame(16);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "round " << round;
        shutdownGame();
        EXPECT_TRUE(vessa::scene::Mesh::vertexStores.empty() && vessa::scene::Mesh::vertexArrays.empty() &&
                    vessa::scene::Mesh::textures.empty() && vessa::scene::Mesh::textureNames.empty() &&
                    vessa::scene::Mesh::materialColors.empty() && vessa::scene::Mesh::materialShininess.empty())
            << "round " << round;
        EXPECT_EQ(gameState.sceneTarget, 0u);
        EXPECT_EQ(gameState.screenQuad, nullptr);
        EXPECT_EQ(gameState.compositionShader, nullptr);
        EXPECT_EQ(bullet.blocks(), bulletBefore) << "physics blocks left after shutdown in round " << round;
    }
}
