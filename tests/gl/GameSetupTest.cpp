// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GameSetup.h"

#include "app/FrameDrawing.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "assets/Shader.h"
#include "physics/PhysicsWorld.h"
#include "render/FrameRenderer.h"
#include "render/PostProcessing.h"
#include "render/TextRenderer.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"
#include "support/BulletBlockCounter.h"
#include "support/GlContext.h"
#include "support/RecordingSound.h"
#include "support/ScriptedInput.h"
#include "support/WatchedMotionState.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

using namespace vessa::app;
using namespace vessa::assets;
using namespace vessa::physics;
using namespace vessa::render;
using namespace vessa::scene;

using namespace quendra::test;

using GameSetupTest = GlTest;

// No set-up runs before this shutdown, so it has to cope with a state that initGame never filled.
// The comparison takes the whole list of recorded calls: a second stop, or any other sound call,
// fails the test just as a missing one does.
TEST_F(GameSetupTest, ShutdownSkipsWhatWasNeverBuiltAndStopsTheSound) {
    RecordingSound sound;
    state.sound = &sound;
    shutdownGame(state);
    EXPECT_EQ(sound.calls, std::vector<std::string>{"stop"});
    EXPECT_EQ(state.meshShader.get(), nullptr);
    EXPECT_EQ(state.physics, nullptr);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The player is a local of this test while the state belongs to the fixture and outlives the
    // body, so the pointer is cleared before it can dangle.
    state.sound = nullptr;
}

TEST_F(GameSetupTest, ShutdownReleasesBodiesThatAreOutsideTheWorld) {
    // The templates' bodies never enter the world, and the station's leaves it when the ship
    // touches the station: they end with the world all the same.
    state.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    state.physics = std::make_unique<PhysicsWorld>();
    state.wasteTemplates.push_back(
        std::make_unique<vessa::scene::Mesh>(glm::mat4(1.0f), state.meshShader.get(), *state.meshStores));
    // The state keeps ownership; this plain pointer is good until shutdownGame empties the list,
    // and is not used after that.
    vessa::scene::Mesh* wasteTemplate = state.wasteTemplates.back().get();
    wasteTemplate->rigidBody = state.physics->createBoxBody(wasteTemplate, 1, 1, 1, 0, 0, 0, 0.0f);
    state.station = std::make_unique<vessa::scene::Mesh>(glm::mat4(1.0f), state.meshShader.get(), *state.meshStores);
    state.station->rigidBody = state.physics->createSphereBody(state.station.get(), 1.0f, 0, 0, 0, 1.0f);

    // The flags are locals of the test, not part of the bodies, so they can still be read once
    // shutdown has destroyed what they watch.
    bool templateReleased = false, stationReleased = false;
    watchBody(wasteTemplate->rigidBody, &templateReleased);
    watchBody(state.station->rigidBody, &stationReleased);

    shutdownGame(state);

    EXPECT_TRUE(templateReleased);
    EXPECT_TRUE(stationReleased);
    EXPECT_EQ(state.physics, nullptr);
    EXPECT_TRUE(state.wasteTemplates.empty());
    EXPECT_EQ(state.station, nullptr);
}

TEST_F(GameSetupTest, ASecondSetUpInTheSameProcessStartsFromEmptyStores) {
    // The game's data lies below the build folder, where the tests run.
    const BulletBlockCounter bullet;
    // The second round starts from whatever the first one left behind, in the same state and the
    // same GL context.
    for (int round = 0; round < 2; ++round) {
        // Counted afresh in each round before anything is built, so a block left over is reported
        // for the round that left it.
        const long bulletBefore = bullet.blocks();
        initGame(state, context->window());
        ASSERT_NE(state.ship.get(), nullptr);
        EXPECT_TRUE(state.meshStores->holdsVertexStores()) << "round " << round;
        drawGameFrame(state, 16);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "round " << round;
        shutdownGame(state);
        // The stores object itself outlives the shutdown; what must be gone is its contents, which
        // the next round fills again.
        const vessa::scene::MeshStores& stores = *state.meshStores;
        EXPECT_TRUE(!stores.holdsVertexStores() && !stores.holdsVertexArrays() && stores.textureSlots().size() == 0 &&
                    stores.textureSlots().pictureCount() == 0 && stores.materials().size() == 0)
            << "round " << round;
        // Zero is the name OpenGL reserves for no object, so this shows the target's name was
        // given up.
        EXPECT_EQ(state.postProcessing.targets().sceneTarget.id(), 0u);
        EXPECT_EQ(state.postProcessing.programs().screenQuad, nullptr);
        EXPECT_EQ(state.postProcessing.programs().compositionShader, nullptr);
        EXPECT_EQ(bullet.blocks(), bulletBefore) << "physics blocks left after shutdown in round " << round;
    }
}

namespace {
// Where every piece of the field lies, in an order that does not depend on where it was allocated.
std::vector<glm::vec3> fieldPlaces(const GameState& state) {
    std::vector<glm::vec3> places;
    // The field is keyed by mesh pointer, so walking it may follow the addresses of the pieces,
    // which differ from one game to the next.
    for (const auto& entry : state.spawnedWaste) {
        // A glm matrix is stored by columns and the fourth holds the translation; the conversion
        // to vec3 drops its w.
        places.emplace_back(entry.first->modelMatrix[3]);
    }
    // Compares x first, then y, then z: (1, 2, 9) comes before (1, 5, 0), and both before (2, 0,
    // 0). Two fields with the same places thus give equal lists.
    std::sort(places.begin(), places.end(),
              [](const glm::vec3& a, const glm::vec3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
    return places;
}
} // namespace

// The game as it first starts and as Enter starts it again after the game-over screen: the
// same fresh game both ways, though different code sets each one up.
TEST_F(GameSetupTest, StartAndRestartBothBeginAFreshGame) {
    RecordingSound sound;
    ScriptedInput input;
    state.sound = &sound;
    state.input = &input;
    // The seed is in the environment just while initGame runs. It is gone again by the restart, so
    // the 5 expected there has to come from what the state kept.
    setenv("QUENDRA_SEED", "5", 1);
    initGame(state, context->window());
    unsetenv("QUENDRA_SEED");
    const std::vector<glm::vec3> firstField = fieldPlaces(state);

    // Run once after the start and once after the restart. An ASSERT that fails in here leaves the
    // lambda, not the test, and the trace names which of the two paths failed.
    const auto expectFreshGame = [&](const char* path) {
        SCOPED_TRACE(path);
        // Guards the call to back() below, which is undefined on an empty vector.
        ASSERT_FALSE(sound.calls.empty());
        EXPECT_EQ(sound.calls.back(), "loop:data\\soundSpace.wav") << "the background plays on and on";
        EXPECT_NE(state.screens.shown(), Screen::GameOver);
        EXPECT_EQ(state.collectedCount, 0);
        EXPECT_EQ(state.ship->life, 100.0f);
        EXPECT_EQ(state.ship->speed, 0.0f);
        EXPECT_EQ(glm::vec3(state.ship->modelMatrix[3]), glm::vec3(4.0f, 4.2f, -49.0f));
        EXPECT_EQ(state.currentCamera, state.chaseCamera.get()) << "behind the ship";
        EXPECT_EQ(state.spawnedWaste.size(), 25u);
        EXPECT_EQ(state.fieldSeed, std::optional<std::uint32_t>(5u)) << "QUENDRA_SEED names every field";
        // Exact equality of floats is meant: the same seed must lay out the very same places, not
        // merely close ones.
        EXPECT_EQ(fieldPlaces(state), firstField);
        // The text colour is read from the renderer after a frame, so it is the one that the
        // frame's drawing left set.
        drawGameFrame(state, 16);
        const float* colour = state.textRenderer->textColor;
        EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(1.0f)) << "white HUD text";
        GLint drawBuffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
        EXPECT_EQ(drawBuffer, GL_BACK);
    };
    expectFreshGame("start");

    // With no life left, a single step of a sixtieth of a second must be enough to bring up the
    // game-over screen.
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(state.screens.shown(), Screen::GameOver);
    // Drawing the game-over screen leaves the text orange. This makes the white text expected
    // after the restart a real check, since the colour has to be set back.
    drawGameFrame(state, 16);
    const float* colour = state.textRenderer->textColor;
    EXPECT_EQ(glm::vec4(colour[0], colour[1], colour[2], colour[3]), glm::vec4(1.0f, 0.8f, 0.3f, 1.0f))
        << "the score lines are orange";
    restartGame(state);
    expectFreshGame("restart");

    shutdownGame(state);
    // Both helpers end with this body, before the fixture's state does.
    state.sound = nullptr;
    state.input = nullptr;
}
