/*
 * Runs the game's input step against scripted keys and buttons, then checks what it leaves in the
 * game state, the ship, the OpenGL state and the cursor. A test scripts some input, lets one or
 * more frames pass and compares, and the state carries over from one step of a test to the next.
 * Two kinds of control are told apart: a switch acts once per press and needs a frame that sees
 * its key up before it acts again, while a level follows its key or button on each frame. The
 * number of frames between two steps therefore matters.
 */
#include "gl/GameplayFixture.h"

#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"

namespace quendra::test {
namespace {

class InputHandlerTest : public GameplayTest {
protected:
    void setUpWithContext() override {
        GameplayTest::setUpWithContext();
        enterShapeTree();
        buildWorld();
    }
    // A tap before frames(3) is read as down by the first processInput and as up by the other two,
    // which arms the switch again. Input has to be scripted before the call, since beginFrame runs
    // after the reading.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            processInput();
            input.beginFrame(); // taps scripted before this frame are forgotten after it
        }
    }
    GLint drawBuffer() {
        GLint buffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER, &buffer);
        return buffer;
    }
};

// The flag goes from start to !start and back for the held key, then the same way for the two
// taps. Four flips bring it back to its first value, so no case leaves its switch changed for the
// next.
TEST_F(InputHandlerTest, EachSwitchFlipsOncePerPress) {
    struct Case {
        int key;
        bool GameState::*flag;
    };
    for (const Case& c :
         {Case{GLFW_KEY_F2, &GameState::useFrameTime}, Case{GLFW_KEY_F3, &GameState::wireframe},
          Case{GLFW_KEY_F8, &GameState::frustumCullingOn}, Case{GLFW_KEY_F9, &GameState::transparencyOn},
          Case{GLFW_KEY_F10, &GameState::skyBoxAnimationOn}, Case{GLFW_KEY_F, &GameState::lensFlareOn},
          Case{GLFW_KEY_B, &GameState::bloomOn}, Case{GLFW_KEY_L, &GameState::spotLightsOn},
          Case{GLFW_KEY_F4, &GameState::infoScreenShown}}) {
        // Read and not assumed, since the switches do not share one starting value: bloom starts
        // on, wireframe off.
        const bool start = gameState.*c.flag;
        input.hold(c.key);
        frames(5);
        EXPECT_EQ(gameState.*c.flag, !start) << "key " << c.key << " held for five frames";
        input.release(c.key);
        frames(1);
        EXPECT_EQ(gameState.*c.flag, !start) << "key " << c.key;
        input.hold(c.key);
        frames(1);
        EXPECT_EQ(gameState.*c.flag, start) << "key " << c.key << " pressed again";
        input.release(c.key);
        frames(1);
        // A tap that starts and ends between two frames counts, once.
        input.tap(c.key);
        // The first frame flips the flag; the other two would show a second flip if the tap
        // lingered.
        frames(3);
        EXPECT_EQ(gameState.*c.flag, !start) << "key " << c.key << " tapped";
        input.tap(c.key);
        frames(1);
        EXPECT_EQ(gameState.*c.flag, start) << "key " << c.key << " tapped again";
    }
}

TEST_F(InputHandlerTest, TapsShorterThanAFrameAreNotLost) {
    input.tap(GLFW_KEY_C);
    input.tapButton(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_EQ(gameState.currentCamera, gameState.cockpitCamera);
    EXPECT_FALSE(gameState.shipControl) << "the free camera for the one frame of the tap";
    // The camera choice outlasts the tap, while ship control returns as soon as the button reads
    // as up.
    frames(1);
    EXPECT_EQ(gameState.currentCamera, gameState.cockpitCamera);
    EXPECT_TRUE(gameState.shipControl);

    input.tap(GLFW_KEY_F1);
    // The second frame sees F1 up; without it the next tap would look like the same press going
    // on.
    frames(2);
    EXPECT_TRUE(gameState.pauseRequested);
    input.tap(GLFW_KEY_F1);
    frames(1);
    EXPECT_FALSE(gameState.pauseRequested);

    gameState.ship->life = 0.0f;
    updateGame(1.0 / 60.0);
    ASSERT_TRUE(gameState.gameOver);
    input.tap(GLFW_KEY_ENTER);
    frames(1);
    EXPECT_FALSE(gameState.gameOver) << "restarted by a tap of Enter";

    input.tap(GLFW_KEY_ESCAPE);
    processInput();
    EXPECT_FALSE(gameState.running) << "a tap of Escape ends the game after its frame";
}

TEST_F(InputHandlerTest, KeysPressedTogetherAllAct) {
    input.hold(GLFW_KEY_B);
    input.hold(GLFW_KEY_F);
    input.hold(GLFW_KEY_C);
    frames(1);
    EXPECT_FALSE(gameState.bloomOn);
    EXPECT_FALSE(gameState.lensFlareOn);
    EXPECT_EQ(gameState.currentCamera, gameState.cockpitCamera);
    input.releaseAll();
    frames(1);
    // The frame after releaseAll saw C up, so this is a new press, and it moves on from the
    // cockpit camera to the chase camera.
    input.hold(GLFW_KEY_C);
    frames(3);
    EXPECT_EQ(gameState.currentCamera, gameState.chaseCamera);
}

TEST_F(InputHandlerTest, EscapeAndTheRightButtonAreLevels) {
    frames(1);
    EXPECT_TRUE(gameState.running);
    EXPECT_TRUE(gameState.shipControl);
    input.hold(GLFW_KEY_ESCAPE);
    // Stays in the set until releaseAll, unlike a tap, so the button counts as down for the whole
    // frame.
    input.buttons.insert(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_FALSE(gameState.running);
    EXPECT_FALSE(gameState.shipControl);
    input.releaseAll();
    frames(1);
    // Nothing latches here: running is true again on the first frame that sees Escape up.
    EXPECT_TRUE(gameState.running);
    EXPECT_TRUE(gameState.shipControl);
}

TEST_F(InputHandlerTest, WireframeIsAppliedEveryFrame) {
    // OpenGL may write two values for GL_POLYGON_MODE, front and back, so a single GLint could be
    // overrun.
    GLint mode[2] = {};
    input.hold(GLFW_KEY_F3);
    frames(1);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); // someone else's change is undone next frame
    frames(1);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_LINE);
    input.releaseAll();
    frames(1);
    input.hold(GLFW_KEY_F3);
    frames(1);
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
}

TEST_F(InputHandlerTest, PauseAndHelpCycleWithTheCursorShownOnTheScreens) {
    frames(1);
    EXPECT_FALSE(input.cursorVisible) << "hidden while the ship is steered";
    gameState.ship->speed = 2.0f;
    gameState.ship->pitchRate = 0.6f;
    input.hold(GLFW_KEY_F1);
    // Two frames with F1 held are one press: the second must not end the pause again.
    frames(2);
    EXPECT_TRUE(gameState.pauseRequested);
    EXPECT_EQ(gameState.ship->speed, 0.0f);
    EXPECT_EQ(gameState.ship->pitchRate, 0.0f);
    EXPECT_EQ(drawBuffer(), GL_FRONT);
    EXPECT_TRUE(input.cursorVisible);

    gameState.helpShown = true; // what the next drawn frame does
    input.release(GLFW_KEY_F1);
    frames(1);
    // Emptied so that front() below is the first position set by the frame that leaves the pause.
    input.cursorSets.clear();
    input.hold(GLFW_KEY_F1);
    frames(1);
    EXPECT_FALSE(gameState.pauseRequested);
    EXPECT_FALSE(gameState.helpShown);
    EXPECT_EQ(drawBuffer(), GL_BACK);
    ASSERT_FALSE(input.cursorSets.empty());
    EXPECT_EQ(input.cursorSets.front(), std::make_pair(400.0, 300.0));
    EXPECT_FALSE(input.cursorVisible);
}

TEST_F(InputHandlerTest, InformationScreenStopsTheShipButNotItsPitch) {
    gameState.ship->speed = 2.0f;
    gameState.ship->pitchRate = 0.6f;
    input.hold(GLFW_KEY_F4);
    frames(1);
    EXPECT_TRUE(gameState.infoScreenShown);
    EXPECT_EQ(gameState.ship->speed, 0.0f);
    // The exact comparison holds only if the rate is left untouched; the pause screen sets it to
    // 0.
    EXPECT_EQ(gameState.ship->pitchRate, 0.6f);
    EXPECT_EQ(input.cursorSets.back(), std::make_pair(400.0, 300.0));
    EXPECT_TRUE(input.cursorVisible);
}

TEST_F(InputHandlerTest, EnterRestartsOnlyFromTheGameOverScreenOncePerPress) {
    // Enter during play is not even read: its latch stays as it was.
    input.hold(GLFW_KEY_ENTER);
    frames(3);
    EXPECT_FALSE(gameState.keyLatch[GLFW_KEY_ENTER]);

    // Held as the game ends: the first game's latch is clear, so it restarts at once.
    gameState.ship->life = 0.0f;
    updateGame(1.0 / 60.0);
    ASSERT_TRUE(gameState.gameOver);
    frames(1);
    EXPECT_FALSE(gameState.gameOver) << "restarted";
    EXPECT_TRUE(gameState.keyLatch[GLFW_KEY_ENTER]);

    // Still held at the next game over: nothing until Enter is released and pressed again.
    input.release(GLFW_KEY_ENTER);
    frames(2); // during play the release is not seen either
    EXPECT_TRUE(gameState.keyLatch[GLFW_KEY_ENTER]);
    gameState.ship->life = 0.0f;
    updateGame(1.0 / 60.0);
    // No frame of play saw the release, so this press still meets the latch of the last restart.
    input.hold(GLFW_KEY_ENTER);
    frames(3);
    EXPECT_TRUE(gameState.gameOver) << "the latch from the last restart holds";
    EXPECT_TRUE(input.cursorVisible) << "the game-over screen shows the cursor";
    input.release(GLFW_KEY_ENTER);
    // The game-over screen does read Enter: this frame sees it up and clears the latch.
    frames(1);
    input.hold(GLFW_KEY_ENTER);
    frames(1);
    EXPECT_FALSE(gameState.gameOver);
}

TEST_F(InputHandlerTest, RestartFrameReadsNoOtherKey) {
    gameState.ship->life = 0.0f;
    updateGame(1.0 / 60.0);
    input.hold(GLFW_KEY_ENTER);
    input.hold(GLFW_KEY_B);
    input.buttons.insert(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_FALSE(gameState.gameOver);
    EXPECT_TRUE(gameState.bloomOn);
    EXPECT_TRUE(gameState.shipControl);
    // Both are still down. The restart frame did not read B and so left no latch for it, which
    // makes this its first press.
    frames(1);
    EXPECT_FALSE(gameState.bloomOn);
    EXPECT_FALSE(gameState.shipControl);
}

} // namespace
} // namespace quendra::test
