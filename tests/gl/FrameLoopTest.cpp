// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FrameLoop.h"

#include "app/GameState.h"
#include "app/InputHandler.h"
#include "physics/PhysicsWorld.h"
#include "platform/QuitSignals.h"
#include "render/GlErrorReport.h"
#include "render/TextRenderer.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"
#include "support/GlContext.h"
#include "support/Screens.h"
#include "support/ScriptedInput.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace vessa::app;
using namespace vessa::physics;
using namespace vessa::render;
using namespace vessa::scene;

using namespace quendra::test;

namespace {

// What the substituted frame parts saw, in call order.
std::vector<std::string> calls;
std::vector<float> skyBoxTimerAtDraw;
int framesUntilEscape = 0;
bool raiseGlErrorInDraw = false;

// The loop's clock in these tests: game time passes only where a test lets it (and in the
// loop's own pacing), however fast the machine draws.
double fakeNow = 1000.0;
double secondsPerDraw = 0.0;
FrameClock fakeClock() {
    return FrameClock{[] { return fakeNow; }, [](double seconds) { fakeNow += seconds; }};
}

std::string tickCall(const char* part) {
    return std::string(part) + " " + std::to_string(TickClock::kTickSeconds);
}

FrameParts recordingParts(GameState& state) {
    return FrameParts{
        [&state] {
            calls.push_back("input");
            if (--framesUntilEscape == 0) {
                state.running = false; // Escape: this frame still runs to its end
            }
        },
        [](double delta) { calls.push_back("physics " + std::to_string(delta)); },
        [](double delta) { calls.push_back("update " + std::to_string(delta)); },
        [](const FrameSnapshot& frame) {
            calls.push_back("draw " + std::to_string(frame.hud.frameTimeMs));
            skyBoxTimerAtDraw.push_back(frame.skyBoxTimer);
            fakeNow += secondsPerDraw;
            if (raiseGlErrorInDraw) {
                glEnable(0xDEAD);
                glEnable(0xBEEF); // a second error in the same frame waits for the next report
            }
        },
    };
}

// Input whose frame start and ticks show in the call list.
class RecordingInput : public ScriptedInput {
public:
    void beginFrame() override {
        calls.push_back("begin input");
        ScriptedInput::beginFrame();
    }
};

int countOf(const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class FrameLoopTest : public GlTest {
protected:
    void setUpWithContext() override {
        calls.clear();
        skyBoxTimerAtDraw.clear();
        framesUntilEscape = 0;
        raiseGlErrorInDraw = false;
        secondsPerDraw = 0.0;
        state.input = &input;
    }

    // A loop on the fake clock whose first frame owes `firstFrame` seconds, with the recording
    // parts unless others are given.
    FrameLoop loop(double framePeriod = TickClock::kTickSeconds, double firstFrame = TickClock::kTickSeconds,
                   FrameParts parts = {}) {
        if (!parts.processInput) {
            parts = recordingParts(state);
        }
        return FrameLoop(state, context->window(), fakeNow - firstFrame, std::move(parts), fakeClock(), framePeriod);
    }

    RecordingInput input;
};

} // namespace

TEST_F(FrameLoopTest, FramesRunInputThenTheirTicksThenTheDrawingUntilEscapeFinishesItsFrame) {
    // With the frame-time switch off every frame counts a whole second, which is more than a
    // frame may catch up: a quarter of a second of ticks.
    state.useFrameTime = false;
    framesUntilEscape = 5;
    loop().run();

    std::vector<std::string> expected;
    for (int frame = 0; frame < 5; ++frame) {
        expected.insert(expected.end(), {"begin input", "input"});
        for (int tick = 0; tick < 15; ++tick) {
            expected.insert(expected.end(), {tickCall("physics"), tickCall("update")});
        }
        expected.emplace_back("draw 1000");
    }
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(skyBoxTimerAtDraw, (std::vector<float>{0, 20, 40, 60, 80}));
    EXPECT_EQ(state.skyBoxTimer, 0.0f) << "100 is past 90 and starts again";
}

TEST_F(FrameLoopTest, TheGameRunsSixtyTicksASecondAtAnyFrameRate) {
    struct Case {
        double framePeriod;
        double secondsPerDraw;
        int ticks; // in two seconds of play
        int frames;
    } const cases[] = {
        {1.0 / 60, 0.0, 120, 120},  // one tick a frame
        {1.0 / 144, 0.0, 120, 288}, // a fast monitor draws between ticks
        {1.0 / 60, 0.1, 120, 20},   // a slow machine runs six ticks a frame
        {1.0 / 60, 0.5, 60, 4},     // beyond a quarter second a frame, the game slows down
    };
    for (const Case& c : cases) {
        calls.clear();
        secondsPerDraw = c.secondsPerDraw;
        FrameLoop frames = loop(c.framePeriod, std::max(c.framePeriod, c.secondsPerDraw));
        const double start = fakeNow;
        int framesRun = 0;
        while (fakeNow - start < 2.0 - 1e-9) {
            frames.runFrame();
            ++framesRun;
        }
        EXPECT_EQ(countOf(tickCall("update")), c.ticks) << "frame period " << c.framePeriod;
        EXPECT_EQ(countOf(tickCall("physics")), c.ticks) << "frame period " << c.framePeriod;
        EXPECT_EQ(framesRun, c.frames) << "frame period " << c.framePeriod;
    }
}

TEST_F(FrameLoopTest, TheFirstFrameCatchesUpAtMostAQuarterSecondAndAClosedWindowRunsNoFrame) {
    framesUntilEscape = 1;
    loop(TickClock::kTickSeconds, 2.0).run();
    EXPECT_EQ(countOf(tickCall("update")), 15);
    // The HUD's frame time covers everything since the start reading (the set-up, in the game).
    EXPECT_EQ(calls.back(), "draw 2000");

    calls.clear();
    state.running = true;
    glfwSetWindowShouldClose(context->window(), GLFW_TRUE);
    loop().run();
    EXPECT_TRUE(calls.empty());
}

TEST_F(FrameLoopTest, AFrameDrawnAheadRunsNoInputAndNoTickAndTheFirstFrameStillOwesItsTime) {
    framesUntilEscape = 1;
    FrameLoop frames = loop(TickClock::kTickSeconds, 2.0);
    frames.drawAhead();
    EXPECT_EQ(calls, (std::vector<std::string>{"draw 0"}));
    frames.run();
    EXPECT_EQ(countOf(tickCall("update")), 15);
    EXPECT_EQ(calls.back(), "draw 2000");
}

TEST_F(FrameLoopTest, AQuitSignalLetsTheFrameFinishAndEndsTheLoop) {
    vessa::platform::catchQuitSignals();
    FrameParts parts = recordingParts(state);
    parts.updateGame = [](double) {
        calls.emplace_back("update");
        if (countOf("update") == 2) {
            std::raise(SIGTERM); // arrives in the middle of the frame's ticks
        }
    };
    loop(TickClock::kTickSeconds, 3 * TickClock::kTickSeconds, parts).run();
    vessa::platform::releaseQuitSignals();
    EXPECT_EQ(countOf("update"), 3) << "exactly one whole frame";
    EXPECT_EQ(calls.back().substr(0, 4), "draw");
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

    framesUntilEscape = 3;
    raiseGlErrorInDraw = true;
    testing::internal::CaptureStdout();
    loop().run();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "GL ERROR DETECTED!!!invalid enumerant\nGL ERROR DETECTED!!!invalid enumerant\n"
                       "GL ERROR DETECTED!!!invalid enumerant\n");
}

TEST_F(FrameLoopTest, PhysicsAdvancesOneSixtiethPerStep) {
    state.physics = std::make_unique<PhysicsWorld>();
    btSphereShape shape(1.0f);
    btDefaultMotionState motion;
    btRigidBody body(1.0f, &motion, &shape, btVector3(1, 1, 1));
    body.setLinearVelocity(btVector3(60.0f, 0.0f, 0.0f));
    body.setActivationState(DISABLE_DEACTIVATION);
    state.physics->dynamics().addRigidBody(&body);

    InputHandler handler;
    const FrameParts game = gameFrameParts(state, handler);
    game.stepPhysics(1.0); // never more than one sub-step, whatever it is given
    EXPECT_NEAR(body.getWorldTransform().getOrigin().x(), 1.0f, 1e-4f);
    game.stepPhysics(TickClock::kTickSeconds);
    EXPECT_NEAR(body.getWorldTransform().getOrigin().x(), 2.0f, 1e-4f);

    state.physics->dynamics().removeRigidBody(&body);
    state.physics.reset();
    game.stepPhysics(1.0); // no world, no step
}

TEST_F(FrameLoopTest, ResizeUpdatesEveryStoredWindowSizeButIgnoresAMinimisedWindow) {
    state.windowWidth = 800;
    state.windowHeight = 600;
    onFramebufferResize(state, 640, 480); // nothing else exists yet
    EXPECT_EQ(state.windowWidth, 640);
    EXPECT_EQ(state.windowHeight, 480);

    state.textRenderer = std::make_unique<TextRenderer>(state.windowWidth, state.windowHeight, state.contentScale);
    state.ship = std::make_unique<vessa::scene::Movable_Mesh>(glm::mat4(1.0f), nullptr, *state.meshStores, nullptr);
    for (std::unique_ptr<vessa::scene::Camera>* camera : {&state.chaseCamera, &state.cockpitCamera}) {
        *camera = std::make_unique<vessa::scene::Camera>(glm::mat4(1.0f), nullptr, nullptr, glm::vec3(0), glm::vec3(0));
    }
    const auto sizesAre = [this](int w, int h) {
        EXPECT_EQ(state.windowWidth, w);
        EXPECT_EQ(state.windowHeight, h);
        EXPECT_EQ(state.textRenderer->screenWidth, w);
        EXPECT_EQ(state.textRenderer->screenHeight, h);
        EXPECT_EQ(state.ship->windowWidth, w);
        EXPECT_EQ(state.ship->windowHeight, h);
        for (const vessa::scene::Camera* camera : {state.chaseCamera.get(), state.cockpitCamera.get()}) {
            EXPECT_EQ(camera->windowWidth, w);
            EXPECT_EQ(camera->windowHeight, h);
        }
    };
    onFramebufferResize(state, 1024, 700);
    sizesAre(1024, 700);
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{1024, 0}, std::pair{0, 700}}) {
        onFramebufferResize(state, w, h);
        sizesAre(1024, 700);
    }
    // The viewport and the off-screen targets are not touched by the callback.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
}

TEST_F(FrameLoopTest, AStandingScreenIsDrawnOnceAndAgainOnlyWhenTheWindowAsksWhileTheTicksGoOn) {
    FrameLoop frames = loop();
    const auto drawsIn = [&frames](int count) {
        calls.clear();
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            frames.runFrame();
            drawn += frames.drewLastFrame() ? 1 : 0;
        }
        EXPECT_EQ(countOf(tickCall("update")), count) << "the game's ticks go on behind every screen";
        return drawn;
    };
    EXPECT_EQ(drawsIn(3), 3) << "playing";
    for (Screen screen : {Screen::Help, Screen::Information, Screen::GameOver}) {
        showScreen(state.screens, screen);
        EXPECT_EQ(drawsIn(5), 1) << "a screen appears";
        frames.pictureLost();
        EXPECT_EQ(drawsIn(3), 1) << "the window lost its picture";
        frames.framebufferResized(640, 480);
        EXPECT_EQ(drawsIn(3), 1) << "the window changed size";
        closeScreen(state.screens, screen);
        EXPECT_EQ(drawsIn(2), 2) << "playing again";
    }
    // F1 on the information screen brings help at once: the next frame draws it, once.
    showScreen(state.screens, Screen::Information);
    EXPECT_EQ(drawsIn(2), 1);
    state.screens.change(ScreenEvent::HelpPressed);
    ASSERT_EQ(state.screens.shown(), Screen::Help);
    EXPECT_EQ(drawsIn(3), 1);
}

TEST_F(FrameLoopTest, FramesBetweenTwoTicksDrawTheShipBetweenTheirPosesAndLeaveItWhereTheTickPutIt) {
    state.ship = std::make_unique<vessa::scene::Movable_Mesh>(glm::mat4(1.0f), nullptr, *state.meshStores, nullptr);
    std::vector<float> drawnX;
    std::vector<float> liveX;
    FrameParts parts = recordingParts(state);
    parts.updateGame = [this](double) { state.ship->modelMatrix[3].x += 1.0f; };
    parts.drawFrame = [this, &drawnX, &liveX](const FrameSnapshot& frame) {
        drawnX.push_back(frame.ship.pose[3].x);
        liveX.push_back(state.ship->modelMatrix[3].x);
    };
    FrameLoop frames = loop(1.0 / 240, 1.0 / 240, parts); // four frames a tick
    for (int i = 0; i < 12; ++i) {
        frames.runFrame();
    }
    // While a frame is drawn, the ship stays where the last tick put it.
    for (std::size_t i = 0; i < liveX.size(); ++i) {
        EXPECT_EQ(liveX[i], std::floor(liveX[i])) << "frame " << i;
    }
    // One tick behind the newest, in even steps: a quarter of a tick's way each frame.
    ASSERT_EQ(drawnX.size(), 12u);
    for (std::size_t i = 5; i < drawnX.size(); ++i) {
        EXPECT_NEAR(drawnX[i] - drawnX[i - 1], 0.25f, 1e-4f) << "frame " << i;
    }
}

TEST_F(FrameLoopTest, HeldKeysCountForEveryTickOfTheirFrameAndATapForOne) {
    int ticksWithW = 0;
    FrameParts parts = recordingParts(state);
    parts.updateGame = [this, &ticksWithW](double) {
        ticksWithW += state.input->getKey(GLFW_KEY_W) == GLFW_PRESS ? 1 : 0;
    };
    secondsPerDraw = 0.1; // six ticks a frame
    FrameLoop frames = loop(TickClock::kTickSeconds, 0.1, parts);

    input.hold(GLFW_KEY_W);
    frames.runFrame();
    EXPECT_EQ(ticksWithW, 6);
    input.release(GLFW_KEY_W);
    input.tap(GLFW_KEY_W);
    frames.runFrame();
    EXPECT_EQ(ticksWithW, 7);
    frames.runFrame();
    EXPECT_EQ(ticksWithW, 7);
}
