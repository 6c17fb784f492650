#include "app/FrameLoop.h"

#include "app/GameState.h"
#include "physics/PhysicsWorld.h"
#include "platform/QuitSignals.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

using namespace quendra::test;

namespace {

// What the substituted frame parts saw, in call order.
std::vector<std::string> calls;
std::vector<float> skyBoxTimerAtDraw;
int framesUntilEscape = 0;
bool raiseGlErrorInDraw = false;

FrameParts recordingParts() {
    return FrameParts{
        [] {
            calls.push_back("input");
            if (--framesUntilEscape == 0) {
                gameState.running = false; // Escape: this frame still runs to its end
            }
        },
        [](double delta) { calls.push_back("physics " + std::to_string(delta)); },
        [](double delta) { calls.push_back("update " + std::to_string(delta)); },
        [](int frameTimeMs) {
            calls.push_back("draw " + std::to_string(frameTimeMs));
            skyBoxTimerAtDraw.push_back(gameState.skyBoxTimer);
            if (raiseGlErrorInDraw) {
                glEnable(0xDEAD);
                glEnable(0xBEEF); // a second error in the same frame waits for the next report
            }
        },
    };
}

// Input whose frame start shows in the call list: it must come before the frame's input is read.
class RecordingInput : public ScriptedInput {
public:
    void beginFrame() override {
        calls.push_back("begin input");
        ScriptedInput::beginFrame();
    }
};

class FrameLoopTest : public GlTest {
protected:
    void setUpWithContext() override {
        calls.clear();
        skyBoxTimerAtDraw.clear();
        framesUntilEscape = 0;
        raiseGlErrorInDraw = false;
    }
};

} // namespace

TEST_F(FrameLoopTest, FixedFramesRunEveryPartInOrderUntilEscapeFinishesItsFrame) {
    RecordingInput input;
    gameState.input = &input;
    gameState.useFrameTime = false;
    framesUntilEscape = 5;
    runFrameLoop(context->window(), glfwGetTime() - 123.0, recordingParts());
    gameState.input = nullptr;

    std::vector<std::string> expected;
    for (int frame = 0; frame < 5; ++frame) {
        for (const char* step : {"begin input", "input", "physics 1.000000", "update 1.000000", "draw 1000"}) {
            expected.emplace_back(step);
        }
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(skyBoxTimerAtDraw, (std::vector<float>{0, 20, 40, 60, 80}));
    EXPECT_EQ(gameState.skyBoxTimer, 0.0f) << "100 is past 90 and starts again";
}

TEST_F(FrameLoopTest, MeasuredDeltaStartsFromTheGivenReadingAndAClosedWindowRunsNoFrame) {
    framesUntilEscape = 1;
    runFrameLoop(context->window(), glfwGetTime() - 2.0, recordingParts());
    ASSERT_EQ(calls.size(), 4u);
    // The first delta covers everything since the start reading (the set-up, in the game).
    EXPECT_GE(std::stod(calls[1].substr(8)), 2.0);
    EXPECT_GE(std::stoi(calls[3].substr(5)), 2000);

    calls.clear();
    gameState.running = true;
    glfwSetWindowShouldClose(context->window(), GLFW_TRUE);
    runFrameLoop(context->window(), glfwGetTime(), recordingParts());
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameLoopTest, AQuitSignalLetsTheFrameFinishAndEndsTheLoop) {
    vessa::platform::catchQuitSignals();
    FrameParts parts = recordingParts();
    parts.updateGame = [](double) {
        calls.emplace_back("update");
        std::raise(SIGTERM); // arrives in the middle of the frame
    };
    runFrameLoop(context->window(), glfwGetTime(), parts);
    vessa::platform::releaseQuitSignals();
    ASSERT_EQ(calls.size(), 4u) << "exactly one whole frame";
    EXPECT_EQ(calls[3].substr(0, 4), "draw");
}

TEST_F(FrameLoopTest, ReportsOnePendingGlErrorPerFrame) {
    std::ostringstream out;
    EXPECT_FALSE(reportGlError(out));
    glEnable(0xDEAD);
    EXPECT_TRUE(reportGlError(out));
    EXPECT_FALSE(reportGlError(out));
    EXPECT_EQ(out.str(), "GL ERROR DETECTED!!!invalid enumerant\n");

    // Errors GLU has no name for are given by their number.
    EXPECT_EQ(glErrorName(GL_INVALID_FRAMEBUFFER_OPERATION), "invalid framebuffer operation");
    EXPECT_EQ(glErrorName(GL_CONTEXT_LOST), "error 0x0507");
    EXPECT_EQ(glErrorName(0x9ABC), "error 0x9ABC");

    gameState.useFrameTime = false;
    framesUntilEscape = 3;
    raiseGlErrorInDraw = true;
    testing::internal::CaptureStdout();
    runFrameLoop(context->window(), glfwGetTime(), recordingParts());
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "GL ERROR DETECTED!!!invalid enumerant\nGL ERROR DETECTED!!!invalid enumerant\n"
                       "GL ERROR DETECTED!!!invalid enumerant\n");
}

TEST_F(FrameLoopTest, PhysicsAdvancesAtMostOneSixtiethPerFrame) {
    createPhysicsWorld();
    btSphereShape shape(1.0f);
    btDefaultMotionState motion;
    btRigidBody body(1.0f, &motion, &shape, btVector3(1, 1, 1));
    body.setLinearVelocity(btVector3(60.0f, 0.0f, 0.0f));
    body.setActivationState(DISABLE_DEACTIVATION);
    gameState.dynamicsWorld->addRigidBody(&body);

    gameFrameParts().stepPhysics(1.0); // a whole second of frame time
    EXPECT_NEAR(body.getWorldTransform().getOrigin().x(), 1.0f, 1e-4f);

    gameState.dynamicsWorld->removeRigidBody(&body);
    destroyPhysicsWorld();
    gameState.dynamicsWorld = nullptr;
    gameFrameParts().stepPhysics(1.0); // no world, no step
}

TEST_F(FrameLoopTest, ResizeUpdatesEveryStoredWindowSizeButIgnoresAMinimisedWindow) {
    gameState.windowWidth = 800;
    gameState.windowHeight = 600;
    onFramebufferResize(context->window(), 640, 480); // nothing else exists yet
    EXPECT_EQ(gameState.windowWidth, 640);
    EXPECT_EQ(gameState.windowHeight, 480);

    gameState.textRenderer = new TextRenderer();
    gameState.ship = new vessa::scene::Movable_Mesh(glm::mat4(1.0f), nullptr, nullptr);
    gameState.chaseCamera = new vessa::scene::Camera(glm::mat4(1.0f), nullptr, nullptr, glm::vec3(0), glm::vec3(0));
    gameState.cockpitCamera = new vessa::scene::Camera(glm::mat4(1.0f), nullptr, nullptr, glm::vec3(0), glm::vec3(0));
    const auto sizesAre = [](int w, int h) {
        EXPECT_EQ(gameState.windowWidth, w);
        EXPECT_EQ(gameState.windowHeight, h);
        EXPECT_EQ(gameState.textRenderer->screenWidth, w);
        EXPECT_EQ(gameState.textRenderer->screenHeight, h);
        EXPECT_EQ(gameState.ship->windowWidth, w);
        EXPECT_EQ(gameState.ship->windowHeight, h);
        for (const vessa::scene::Camera* camera : {gameState.chaseCamera, gameState.cockpitCamera}) {
            EXPECT_EQ(camera->windowWidth, w);
            EXPECT_EQ(camera->windowHeight, h);
        }
    };
    onFramebufferResize(context->window(), 1024, 700);
    sizesAre(1024, 700);
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{1024, 0}, std::pair{0, 700}}) {
        onFramebufferResize(context->window(), w, h);
        sizesAre(1024, 700);
    }
    // The viewport and the off-screen targets are not touched by the callback.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);

    delete gameState.textRenderer;
    delete gameState.ship;
    delete gameState.chaseCamera;
    delete gameState.cockpitCamera;
    gameState = GameState{};
}
