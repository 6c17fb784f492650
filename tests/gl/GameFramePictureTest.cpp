// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of the real game, compared pixel by pixel with the stored ones: the game set up from the
// data the asset generator made (its models, textures and skies), played with a fixed field seed
// and scripted keys on a scripted clock, each frame drawn by the game's own frame loop and read
// back just before it is presented. At 1920x1080 and at 1280x720.
//
// A frame that differs leaves its expected, drawn and difference pictures in
// build/picture-differences. tests/gl/update-pictures stores the frames again after a change
// that is meant to alter the picture, and lists which changed.
#include "support/GlContext.h"
#include "support/ScriptedInput.h"
#include "support/StoredPicture.h"

#include "app/FieldSeed.h"
#include "app/FrameDrawing.h"
#include "app/FrameLoop.h"
#include "app/GameRules.h"
#include "app/GameSetup.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "app/WorldPopulation.h"
#include "scene/Mesh.h"
#include "scene/Movable_Mesh.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace vessa::app;
using namespace vessa::assets;
using namespace vessa::scene;

using quendra::test::Picture;

namespace {

struct WindowSize {
    int width;
    int height;
};
// As the test's name shows it.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// The field every frame is drawn with.
const char* const kSeed = "2027";
// One frame of a 60 Hz monitor: each drawn frame runs one tick.
constexpr double kFramePeriod = 1.0 / 60.0;
// Longer frames between the stored ones, so that seconds of play take a few frames: each runs
// as many ticks as the frame loop lets one frame catch up.
constexpr double kPlayStep = 0.25;
// The full field: 100 spawns of 25, all laid out from the one seed.
constexpr std::uint32_t kFullFieldSpawns = 100;
// Blocks of assorted sizes allocated between two games, one for each piece of the full field.
constexpr std::size_t kShiftingBlocks = 2500;

// The time the frame loop reads; its waits for the monitor move it on.
double scriptedTime = 0.0;
double scriptedNow() {
    return scriptedTime;
}
void scriptedSleep(double seconds) {
    scriptedTime += seconds;
}

// The frame just drawn, read before the loop presents it, when one is wanted.
bool captureWanted = false;
Picture captured;

void drawAndCapture(GameState& state, const FrameSnapshot& frame) {
    drawSnapshot(frame, state);
    if (captureWanted) {
        captureWanted = false;
        // Every frame, the screens too, is drawn into the back buffer and swapped.
        captured = quendra::test::readPicture(state.windowWidth, state.windowHeight, 3, GL_BACK);
    }
}

class GameFramePictureTest : public quendra::test::GlTest, public ::testing::WithParamInterface<WindowSize> {
public:
    GameFramePictureTest() {
        contextWidth = GetParam().width;
        contextHeight = GetParam().height;
    }

protected:
    void setUpWithContext() override { startGame(); }

    void tearDownWithContext() override { endGame(); }

    // The game as it starts, with the test's field seed and keys.
    void startGame() {
        state.input = &input;
        setenv(kFieldSeedVariable, kSeed, 1);
        initGame(state, context->window());
        unsetenv(kFieldSeedVariable);
        FrameParts parts = gameFrameParts(state, handler);
        parts.drawFrame = [this](const FrameSnapshot& frame) { drawAndCapture(state, frame); };
        scriptedTime = 0.0;
        loop = std::make_unique<FrameLoop>(state, context->window(), scriptedTime, std::move(parts),
                                           FrameClock{scriptedNow, scriptedSleep}, kFramePeriod);
        firstFrame = true;
    }

    // The game ended as the program ends it, and the state and input handler a new program
    // would start from.
    void endGame() {
        loop.reset();
        shutdownGame(state);
        state = GameState{};
        handler = InputHandler{};
        input.releaseAll();
    }

    // One frame of the monitor's length, as the game runs it.
    void runFrame() {
        if (firstFrame) {
            scriptedTime += kFramePeriod; // the set-up took a frame's time
        }
        loop->runFrame();
        if (firstFrame) {
            // As the game does once its first frame is out.
            state.dataQueues->pictures.allowLater();
            firstFrame = false;
        }
    }

    // Seconds of game time with the keys as they are.
    void playFor(double seconds) {
        for (double left = seconds; left > 1e-9; left -= kPlayStep) {
            scriptedTime += std::min(left, kPlayStep);
            runFrame();
        }
    }

    void holdFor(int key, double seconds) {
        input.hold(key);
        playFor(seconds);
        input.release(key);
    }

    // Pressed and let go within the next frame.
    void tap(int key) {
        input.tap(key);
        runFrame();
    }

    // The next frame, compared with its stored picture.
    void expectFrame(const std::string& frame) {
        Picture drawn = nextFrame();
        ASSERT_FALSE(drawn.pixels.empty()) << frame << ": no frame was drawn";
        expectStored(frame, drawn);
    }

    // The stored frames are those of the usual build (scripts/setup). A build with another
    // compiler also generates other data (the asset generator's pictures and models come out a
    // few levels apart), so there the frames are played and checked against each other only.
    void expectStored(const std::string& frame, const Picture& drawn) {
        if (QUENDRA_STORED_FRAMES_APPLY) {
            quendra::test::expectStoredPicture(frame + "-" + sizeName(), drawn);
        }
    }

    Picture nextFrame() {
        captured = Picture{};
        captureWanted = true;
        runFrame();
        captureWanted = false;
        return captured;
    }

    std::string sizeName() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

    // The field grown to 2,500 pieces, each spawn's 25 laid out from the next seed.
    void fillField() {
        const std::optional<std::uint32_t> seed = state.fieldSeed;
        releaseWaste(state);
        for (std::uint32_t spawn = 0; spawn < kFullFieldSpawns; ++spawn) {
            state.fieldSeed = *seed + 2 * spawn; // a spawn takes two seeds, for places and kinds
            spawnWaste(state);
        }
        state.fieldSeed = seed;
    }

    quendra::test::ScriptedInput input;
    InputHandler handler;
    std::unique_ptr<FrameLoop> loop;
    bool firstFrame = true;
};

// From the start, what a player sees: the first frame, the station, the flight, the cockpit,
// the switches that change the picture and the full-window screens over the scene.
TEST_P(GameFramePictureTest, FramesOfAPlayedGameAreUnchanged) {
    expectFrame("first-frame");

    // The station up close, seen from a little ahead of the start and turned back towards it:
    // its dish on top and its propeller below, lit by the spotlights.
    holdFor(GLFW_KEY_W, 0.5);
    holdFor(GLFW_KEY_S, 0.6);
    holdFor(GLFW_KEY_D, 2.8);
    playFor(1.0);
    expectFrame("station");

    // Home again, then out towards the field, the chase camera behind the ship.
    holdFor(GLFW_KEY_R, 0.5);
    holdFor(GLFW_KEY_W, 1.0);
    input.hold(GLFW_KEY_W);
    expectFrame("chase-flight");
    input.release(GLFW_KEY_W);

    tap(GLFW_KEY_C);
    expectFrame("cockpit");
    tap(GLFW_KEY_C);

    tap(GLFW_KEY_F3);
    expectFrame("wireframe");
    tap(GLFW_KEY_F3);

    // Climbing, the sky overhead in view.
    input.hold(GLFW_KEY_W);
    holdFor(GLFW_KEY_UP, 0.5);
    input.release(GLFW_KEY_W);
    tap(GLFW_KEY_B);
    tap(GLFW_KEY_F);
    expectFrame("without-bloom-and-flare");
    tap(GLFW_KEY_B);
    tap(GLFW_KEY_F);

    // The help screen comes up over the paused scene, drawn by the frame after the pause.
    tap(GLFW_KEY_F1);
    expectFrame("help");
    tap(GLFW_KEY_F1);

    // A screen that stands is drawn once: by the frame that brings it up.
    input.tap(GLFW_KEY_F4);
    expectFrame("information");
    tap(GLFW_KEY_F4);

    // The last of the ship's life flown away: the game-over screen comes up over the last frame.
    state.ship->life = 0.25f;
    input.hold(GLFW_KEY_W);
    Picture drawn;
    for (double flown = 0.0; flown < 1.0 && state.screens.shown() != Screen::GameOver; flown += kFramePeriod) {
        drawn = nextFrame();
    }
    input.release(GLFW_KEY_W);
    ASSERT_EQ(state.screens.shown(), Screen::GameOver);
    expectStored("game-over", drawn);
}

// A field of 2,500 pieces, hovering at the start and then flying into it. Each place holds a
// hundred pieces of one kind: which of them is drawn in front must not depend on where the
// pieces were allocated, so a second game from the same seed, its pieces at other addresses,
// draws the same frames.
TEST_P(GameFramePictureTest, AFullFieldDrawsTheSameFramesEveryTime) {
    // The frames, and where each piece lies in the order of the field's map.
    const auto playFullField = [this](std::vector<glm::vec3>& byAddress) {
        runFrame();
        fillField();
        for (const auto& piece : state.spawnedWaste) {
            byAddress.emplace_back(piece.first->modelMatrix[3]);
        }
        playFor(kPlayStep);
        std::vector<Picture> frames{nextFrame()};
        holdFor(GLFW_KEY_W, 0.5);
        frames.push_back(nextFrame());
        return frames;
    };
    std::vector<glm::vec3> firstOrder;
    const std::vector<Picture> first = playFullField(firstOrder);
    ASSERT_EQ(first.size(), 2u);
    expectStored("full-field", first[0]);
    expectStored("full-field-flying", first[1]);

    endGame();
    // Blocks held across the second set-up move every later allocation, and with it the order
    // the pieces lie in by address.
    std::vector<std::unique_ptr<char[]>> shifted;
    for (std::size_t i = 0; i < kShiftingBlocks; ++i) {
        shifted.push_back(std::make_unique<char[]>(48 + (i * 37) % 300));
    }
    startGame();
    std::vector<glm::vec3> secondOrder;
    const std::vector<Picture> second = playFullField(secondOrder);
    ASSERT_NE(firstOrder, secondOrder) << "the second game's pieces lie in the same order: nothing was shown";
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_TRUE(first[i].sameSize(second[i]));
        EXPECT_EQ(quendra::test::compare(first[i], second[i]).count, 0) << "frame " << i << " of the second game";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameFramePictureTest, ::testing::Values(WindowSize{1920, 1080}, WindowSize{1280, 720}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

} // namespace
