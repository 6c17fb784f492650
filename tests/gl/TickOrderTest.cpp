// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"
#include "support/GlContext.h"

#include "app/FrameLoop.h"
#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "physics/PhysicsWorld.h"
#include "scene/Camera.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>
#include <memory>

using namespace vessa::app;

namespace quendra::test {
namespace {

using vessa::scene::FrameSnapshot;
using vessa::scene::Mesh;

// Plays scripted flights through the real game rules and physics and checks that the frame loop's
// timing doesn't change how they end. Each run begins with startOver, drives the game either by
// hand or through a FrameLoop on a fake clock, and returns an Outcome to compare. Time passes only
// when the loop waits or a pretended draw takes some, so the runs don't depend on the machine's
// speed.
constexpr double kSixtieth = 1.0 / 60.0;
// Ten seconds at sixty frames a second, enough to reach past the script's last key release at
// frame 560.
constexpr int kFrames = 600;
// Straight ahead of the start, where the first burst of W flies through.
const glm::vec3 kPieceAhead{4.0f, 4.2f, 10.0f};

// The fake clock's time in seconds. It isn't set back between runs, so each run measures from its
// own start.
double fakeNow = 0.0;

// Everything of the game the player could tell apart.
struct Outcome {
    glm::mat4 ship;
    glm::mat4 view;
    float life;
    float speed;
    int collected;
    int distance;
    std::size_t waste;
    // Floats are compared exactly on purpose: both runs should do the same arithmetic in the same
    // order, so even a tiny difference means the order changed.
    bool operator==(const Outcome& o) const {
        return ship == o.ship && view == o.view && life == o.life && speed == o.speed && collected == o.collected &&
               distance == o.distance && waste == o.waste;
    }
};

// Copies the values out, so an outcome stays valid when the next run starts the game over.
Outcome outcome(const GameState& g) {
    return {g.ship->modelMatrix, g.viewMatrix,        g.ship->life,         g.ship->speed,
            g.collectedCount,    g.distanceFromBasis, g.spawnedWaste.size()};
}

// The frame loop presents into a real window, so these tests have one.
class TickOrderTest : public GameplayTest {
protected:
    // The context comes before the world is built. The shape tree must be entered and the seed set
    // before buildWorld, which loads the shapes and scatters the waste.
    void setUpWorld() override {
        GameplayTest::setUpWorld();
        context = std::make_unique<GlContext>();
        ASSERT_TRUE(context->ok()) << context->error();
        enterShapeTree();
        state.fieldSeed = 7;
        buildWorld();
    }
    void tearDownWorld() override {
        GameplayTest::tearDownWorld();
        context.reset();
    }

    std::unique_ptr<GlContext> context;

    // The same field, ship and view before each run, with one piece of waste in the ship's way.
    void startOver() {
        restartGame(state);
        state.distanceFromBasis = 0;
        state.currentCamera = state.chaseCamera.get();
        input.releaseAll();
        centreCursor(0, 0);
        // Moves whichever piece is closest to the target spot, so the field keeps its number of
        // pieces.
        Mesh* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const auto& entry : state.spawnedWaste) {
            const float d = glm::length(glm::vec3(entry.first->modelMatrix[3]) - kPieceAhead);
            if (d < best) {
                best = d;
                nearest = entry.first.get();
            }
        }
        ASSERT_NE(nearest, nullptr);
        // The pose is written to the mesh, the body and its motion state alike; if one kept the
        // old place, drawing and physics would disagree.
        nearest->modelMatrix = glm::translate(glm::mat4(1.0f), kPieceAhead);
        btTransform pose;
        pose.setIdentity();
        pose.setOrigin(btVector3(kPieceAhead.x, kPieceAhead.y, kPieceAhead.z));
        nearest->rigidBody->setWorldTransform(pose);
        nearest->rigidBody->getMotionState()->setWorldTransform(pose);
        // A sleeping body isn't simulated, so it is woken by force.
        nearest->rigidBody->activate(true);
        // The broadphase still holds the box around the old place; without this, contacts at the
        // new one could be missed until the next update.
        state.physics->dynamics().updateSingleAabb(nearest->rigidBody);
        frame = 0;
    }

    // Puts the cursor at an offset in pixels from the window's centre; in an 800 x 600 window,
    // (12, -5) gives (412, 295).
    void centreCursor(int dx, int dy) {
        input.cursorX = state.ship->windowWidth / 2 + dx;
        input.cursorY = state.ship->windowHeight / 2 + dy;
    }

    // What the player does in each frame: a burst through the piece ahead, a turn, a camera
    // swap, the mouse, R, and flying backwards.
    void play() {
        // The end is left out: between(0, 150) covers frames 0 to 149.
        const auto between = [this](int from, int to) { return frame >= from && frame < to; };
        // Releases the key in every frame outside its range, so no key stays down by accident.
        const auto holdWhile = [this](int key, bool down) { down ? input.hold(key) : input.release(key); };
        holdWhile(GLFW_KEY_W, between(0, 150) || between(320, 400));
        holdWhile(GLFW_KEY_D, between(200, 260));
        holdWhile(GLFW_KEY_S, between(470, 560));
        if (frame == 300) {
            input.tap(GLFW_KEY_C);
        }
        if (frame == 450) {
            input.tap(GLFW_KEY_R);
        }
        // The cursor is 12 pixels to the right in six single frames, 330, 340 and so on to 380,
        // and 5 less in y during frames 340 to 349. Otherwise it rests at the centre.
        centreCursor(between(330, 390) && frame % 10 == 0 ? 12 : 0, between(340, 350) ? -5 : 0);
        ++frame;
    }

    // The script acts first, so the handler sees this frame's keys and cursor and not those of the
    // frame before.
    void playThenProcessInput() {
        play();
        handler.processInput(state);
    }

    // The reference run: spells out one update a frame by hand, in the order input, physics, game
    // rules, with the input's beginFrame and endTick around them.
    Outcome perFrameOrder() {
        startOver();
        const FrameParts game = gameFrameParts(state, handler);
        for (int i = 0; i < kFrames; ++i) {
            input.beginFrame();
            playThenProcessInput();
            game.stepPhysics(kSixtieth);
            updateGame(state, kSixtieth);
            input.endTick();
        }
        return outcome(state);
    }

    // The same script through the real FrameLoop, with drawing left out so that it costs no time.
    Outcome tickOrder() {
        startOver();
        FrameParts parts = gameFrameParts(state, handler);
        parts.processInput = [this] { playThenProcessInput(); };
        parts.drawFrame = [](const FrameSnapshot&) {};
        const FrameClock clock{[] { return fakeNow; }, [](double seconds) { fakeNow += seconds; }};
        // The previous frame is set one sixtieth back, so exactly one tick is due in the very
        // first frame.
        FrameLoop loop(state, context->window(), fakeNow - kSixtieth, parts, clock, kSixtieth);
        for (int i = 0; i < kFrames; ++i) {
            loop.runFrame();
            EXPECT_EQ(loop.ticksLastFrame(), 1) << "frame " << i;
        }
        return outcome(state);
    }

    // Four seconds of play on a machine that draws a frame in `drawSeconds`, on a monitor
    // showing a picture every `framePeriod`: W for the first two, then a glide.
    Outcome flightAt(double framePeriod, double drawSeconds) {
        startOver();
        // Kept by value in the lambda below, as fakeNow moves on while the flight runs.
        const double flightStart = fakeNow;
        FrameParts parts = gameFrameParts(state, handler);
        // Adding 1/60 again and again may end a hair below 2.0; the slack of 1e-9 keeps that from
        // holding W for one tick too many.
        parts.processInput = [this, flightStart] {
            (fakeNow - flightStart < 2.0 - 1e-9) ? input.hold(GLFW_KEY_W) : input.release(GLFW_KEY_W);
            handler.processInput(state);
        };
        parts.drawFrame = [drawSeconds](const FrameSnapshot&) { fakeNow += drawSeconds; };
        const FrameClock clock{[] { return fakeNow; }, [](double seconds) { fakeNow += seconds; }};
        // A frame lasts as long as the slower of monitor and drawing: 1/60 against 0.1 gives 0.1,
        // so the first frame already has its full time to catch up on.
        const double frameSeconds = std::max(framePeriod, drawSeconds);
        FrameLoop loop(state, context->window(), fakeNow - frameSeconds, parts, clock, framePeriod);
        while (fakeNow - flightStart < 4.0 - 1e-9) {
            loop.runFrame();
        }
        return outcome(state);
    }

    InputHandler handler;
    // The script's position: startOver sets it to 0 and play moves it on by one.
    int frame = 0;
};

TEST_F(TickOrderTest, AtSixtyFramesASecondTheTicksPlayExactlyAsOneUpdateAFrame) {
    const Outcome frames = perFrameOrder();
    const Outcome ticks = tickOrder();
    EXPECT_EQ(frames.collected, 1) << "the burst flies through the piece ahead";
    EXPECT_LT(frames.life, 100.0f);
    // Outcome has no printer for the test framework, so the message spells out the values that
    // help to find the difference.
    EXPECT_TRUE(frames == ticks) << "life " << frames.life << " / " << ticks.life << ", speed " << frames.speed << " / "
                                 << ticks.speed << ", collected " << frames.collected << " / " << ticks.collected
                                 << ", distance " << frames.distance << " / " << ticks.distance;
}

TEST_F(TickOrderTest, TheSameFlightCostsTheSameLifeAndGoesAsFarAtAnyFrameRate) {
    const Outcome sixty = flightAt(1.0 / 60, 0.0);
    EXPECT_EQ(sixty.collected, 1);
    EXPECT_EQ(sixty.speed, 0.0f) << "W for two seconds, then as long to glide to rest";
    // Frames shorter than a sixtieth, then frames that must catch up on six and on twelve
    // sixtieths at once.
    struct Case {
        const char* what;
        double framePeriod;
        double drawSeconds;
    } const cases[] = {{"a 144 Hz monitor", 1.0 / 144, 0.0},
                       {"ten frames a second", 1.0 / 60, 0.1},
                       {"five frames a second", 1.0 / 60, 0.2}};
    for (const Case& c : cases) {
        const Outcome other = flightAt(c.framePeriod, c.drawSeconds);
        EXPECT_TRUE(other == sixty) << c.what << ": life " << other.life << " against " << sixty.life << ", at "
                                    << other.ship[3].z << " against " << sixty.ship[3].z;
    }
}

} // namespace
} // namespace quendra::test
