// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameplayFixture.h"

#include "app/GameRules.h"
#include "app/GameState.h"
#include "app/InputHandler.h"
#include "platform/PadQuitHold.h"
#include "scene/Camera.h"
#include "scene/Movable_Mesh.h"
#include "support/Screens.h"

#include <functional>
#include <vector>

using namespace vessa::app;
using namespace vessa::scene;

namespace quendra::test {
namespace {

// What a switch key changes, read from the game.
using Reading = std::function<bool(const GameState&)>;
// Wraps a pointer to a bool member, so a table row can name the switch it watches. The member is
// read at each call, so one Reading serves before and after a key press.
Reading flag(bool GameState::*field) {
    return [field](const GameState& state) { return state.*field; };
}
// The information screen is no bool in GameState, so this gives F4 and Back the same form as the
// other switches.
bool informationShown(const GameState& state) {
    return state.screens.shown() == Screen::Information;
}

// Drives InputHandler with scripted input against a real game state. A test scripts keys, mouse
// buttons or pad buttons on input, runs one or more frames, and then looks at what changed in
// state. The handler lives as long as the test, so its latches, which make a held key count once,
// carry over from frame to frame and even from one game to the next. Releasing a key therefore has
// an effect on its latch only once a frame has read it.
class InputHandlerTest : public GameplayTest {
protected:
    void setUpWorld() override {
        GameplayTest::setUpWorld();
        enterShapeTree();
        buildWorld();
    }
    // The input is read first and the tick ended after it, so a tap scripted before the call acts
    // in the first of these frames and is gone in the others.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            handler.processInput(state);
            input.endTick(); // a frame of one tick: taps scripted before it have counted
            input.beginFrame();
        }
    }
    // Speed and pitch rate are set to something other than zero, so a later check for zero proves
    // that the pause stopped them.
    void shipUnderWay() {
        state.ship->speed = 2.0f;
        state.ship->pitchRate = 0.6f;
    }
    // The pause F1 makes: the ship stopped, the cursor shown.
    void expectPausedAsByF1(const char* by) {
        EXPECT_TRUE(state.screens.pausing()) << by;
        EXPECT_EQ(state.ship->speed, 0.0f) << by;
        EXPECT_EQ(state.ship->pitchRate, 0.0f) << by;
        EXPECT_TRUE(input.cursorVisible) << by;
    }
    Screen shown() const { return state.screens.shown(); }

    InputHandler handler;
};

// The starting value is read, not assumed, because some switches start on and others off. Each row
// makes four presses, two held and two tapped, so it ends where it began, and the next row finds
// the game unchanged.
TEST_F(InputHandlerTest, EachSwitchFlipsOncePerPress) {
    struct Case {
        int key;
        Reading flag;
    };
    for (const Case& c :
         {Case{GLFW_KEY_F2, flag(&GameState::useFrameTime)}, Case{GLFW_KEY_F3, flag(&GameState::wireframe)},
          Case{GLFW_KEY_F8, flag(&GameState::frustumCullingOn)}, Case{GLFW_KEY_F9, flag(&GameState::transparencyOn)},
          Case{GLFW_KEY_F10, flag(&GameState::skyBoxAnimationOn)}, Case{GLFW_KEY_F, flag(&GameState::lensFlareOn)},
          Case{GLFW_KEY_B, flag(&GameState::bloomOn)}, Case{GLFW_KEY_L, flag(&GameState::spotLightsOn)},
          Case{GLFW_KEY_F4, informationShown}}) {
        const bool start = c.flag(state);
        input.hold(c.key);
        frames(5);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << " held for five frames";
        input.release(c.key);
        frames(1);
        // Letting go must only free the key for its next press, not flip the switch back.
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key;
        input.hold(c.key);
        frames(1);
        EXPECT_EQ(c.flag(state), start) << "key " << c.key << " pressed again";
        input.release(c.key);
        frames(1);
        // A tap that starts and ends between two frames counts, once.
        input.tap(c.key);
        frames(3);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << " tapped";
        input.tap(c.key);
        frames(1);
        EXPECT_EQ(c.flag(state), start) << "key " << c.key << " tapped again";
    }
}

TEST_F(InputHandlerTest, TapsShorterThanAFrameAreNotLost) {
    input.tap(GLFW_KEY_C);
    input.tapButton(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
    // The right button is a level, so its tap lasts for one frame, while the camera swapped by C
    // stays swapped in the next.
    EXPECT_FALSE(state.shipControl) << "the free camera for the one frame of the tap";
    frames(1);
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
    EXPECT_TRUE(state.shipControl);

    input.tap(GLFW_KEY_F1);
    frames(2);
    EXPECT_TRUE(state.screens.pausing());
    input.tap(GLFW_KEY_F1);
    frames(1);
    // No scene was drawn between the two taps, so only the pause is checked here; the help screen
    // may still be up.
    EXPECT_FALSE(state.screens.pausing()) << "out of the pause";

    // A life of zero does nothing until updateGame() sees it and brings up the game-over screen.
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(shown(), Screen::GameOver);
    input.tap(GLFW_KEY_ENTER);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver) << "restarted by a tap of Enter";

    input.tap(GLFW_KEY_ESCAPE);
    // One read and no second: running follows Escape frame by frame, so another frame without the
    // key would set it to true again.
    handler.processInput(state);
    EXPECT_FALSE(state.running) << "a tap of Escape ends the game after its frame";
}

// Bloom and lens flare start on, so false means that their keys acted. No key may keep the others
// from being read in the same frame.
TEST_F(InputHandlerTest, KeysPressedTogetherAllAct) {
    input.hold(GLFW_KEY_B);
    input.hold(GLFW_KEY_F);
    input.hold(GLFW_KEY_C);
    frames(1);
    EXPECT_FALSE(state.bloomOn);
    EXPECT_FALSE(state.lensFlareOn);
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
    input.releaseAll();
    // This frame lets the handler see C released; without it the next hold would still be the same
    // press.
    frames(1);
    input.hold(GLFW_KEY_C);
    frames(3);
    EXPECT_EQ(state.currentCamera, state.chaseCamera.get());
}

// Unlike the switches, running and shipControl are set anew in each frame from what is held, so
// both come back by themselves after the release.
TEST_F(InputHandlerTest, EscapeAndTheRightButtonAreLevels) {
    frames(1);
    EXPECT_TRUE(state.running);
    EXPECT_TRUE(state.shipControl);
    input.hold(GLFW_KEY_ESCAPE);
    input.buttons.insert(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_FALSE(state.running);
    EXPECT_FALSE(state.shipControl);
    input.releaseAll();
    frames(1);
    EXPECT_TRUE(state.running);
    EXPECT_TRUE(state.shipControl);
}

TEST_F(InputHandlerTest, PauseAndHelpCycleWithTheCursorShownOnTheScreens) {
    frames(1);
    EXPECT_FALSE(input.cursorVisible) << "hidden while the ship is steered";
    state.ship->speed = 2.0f;
    state.ship->pitchRate = 0.6f;
    input.hold(GLFW_KEY_F1);
    // Two frames, so a held F1 taken for two presses would already have ended the pause.
    frames(2);
    EXPECT_TRUE(state.screens.pausing());
    EXPECT_EQ(state.ship->speed, 0.0f);
    EXPECT_EQ(state.ship->pitchRate, 0.0f);
    EXPECT_TRUE(input.cursorVisible);

    state.screens.change(ScreenEvent::SceneDrawn); // what the next drawn frame does
    input.release(GLFW_KEY_F1);
    frames(1);
    // Forgets earlier cursor moves, so front() below is the first one made by the frame that
    // resumes play.
    input.cursorSets.clear();
    input.hold(GLFW_KEY_F1);
    frames(1);
    EXPECT_TRUE(state.screens.playing());
    ASSERT_FALSE(input.cursorSets.empty());
    EXPECT_EQ(input.cursorSets.front(), std::make_pair(400.0, 300.0));
    EXPECT_FALSE(input.cursorVisible);
}

// The difference from F1: speed drops to 0, but the pitch rate keeps its 0.6.
TEST_F(InputHandlerTest, InformationScreenStopsTheShipButNotItsPitch) {
    state.ship->speed = 2.0f;
    state.ship->pitchRate = 0.6f;
    input.hold(GLFW_KEY_F4);
    frames(1);
    EXPECT_EQ(shown(), Screen::Information);
    EXPECT_EQ(state.ship->speed, 0.0f);
    EXPECT_EQ(state.ship->pitchRate, 0.6f);
    EXPECT_EQ(input.cursorSets.back(), std::make_pair(400.0, 300.0));
    EXPECT_TRUE(input.cursorVisible);
}

// Enter's latch changes only while the game-over screen is up, as that is the only time the key is
// read. The test follows the latch through two games: clear during the first, set by the restart,
// still set during the second although the key is up, and cleared only by a frame on the game-over
// screen with Enter released.
TEST_F(InputHandlerTest, EnterRestartsOnlyFromTheGameOverScreenOncePerPress) {
    // Enter during play is not even read: its latch stays as it was.
    input.hold(GLFW_KEY_ENTER);
    frames(3);
    EXPECT_FALSE(handler.keyLatched(GLFW_KEY_ENTER));

    // Held as the game ends: the first game's latch is clear, so it restarts at once.
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(shown(), Screen::GameOver);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver) << "restarted";
    EXPECT_TRUE(handler.keyLatched(GLFW_KEY_ENTER));

    // Still held at the next game over: nothing until Enter is released and pressed again.
    input.release(GLFW_KEY_ENTER);
    frames(2); // during play the release is not seen either
    EXPECT_TRUE(handler.keyLatched(GLFW_KEY_ENTER));
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    // Pressed before any frame has run on this screen, so the handler never saw the key up and the
    // old latch still blocks it.
    input.hold(GLFW_KEY_ENTER);
    frames(3);
    EXPECT_EQ(shown(), Screen::GameOver) << "the latch from the last restart holds";
    EXPECT_TRUE(input.cursorVisible) << "the game-over screen shows the cursor";
    input.release(GLFW_KEY_ENTER);
    // The one frame that matters: Enter is read here while it is up, which clears the latch for
    // the press that follows.
    frames(1);
    input.hold(GLFW_KEY_ENTER);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver);
}

// The frame that restarts the game stops there, so a key held along with Enter cannot change the
// new game at once. B and the right button are not lost: they are still down in the next frame and
// act then.
TEST_F(InputHandlerTest, RestartFrameReadsNoOtherKey) {
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    input.hold(GLFW_KEY_ENTER);
    input.hold(GLFW_KEY_B);
    input.buttons.insert(GLFW_MOUSE_BUTTON_RIGHT);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver);
    EXPECT_TRUE(state.bloomOn);
    EXPECT_TRUE(state.shipControl);
    frames(1);
    EXPECT_FALSE(state.bloomOn);
    EXPECT_FALSE(state.shipControl);
}

// The same round for the pad as for the keys, with two more cases: key and pad buttons used
// together, and the pad pulled out while its buttons are down. Four flips in all bring each row
// back to its starting value.
TEST_F(InputHandlerTest, EachPadSwitchFlipsOncePerPressAndWithItsKeyOnce) {
    struct Case {
        std::vector<int> buttons;
        int key;
        Reading flag;
    };
    const int rb = GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER;
    input.plugPad();
    for (const Case& c : {Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_UP}, GLFW_KEY_F2, flag(&GameState::useFrameTime)},
                          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_DOWN}, GLFW_KEY_F3, flag(&GameState::wireframe)},
                          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_LEFT}, GLFW_KEY_F8, flag(&GameState::frustumCullingOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_DPAD_LEFT}, GLFW_KEY_F9, flag(&GameState::transparencyOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}, GLFW_KEY_F10, flag(&GameState::skyBoxAnimationOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_DPAD_DOWN}, GLFW_KEY_F, flag(&GameState::lensFlareOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_DPAD_UP}, GLFW_KEY_B, flag(&GameState::bloomOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_X}, GLFW_KEY_L, flag(&GameState::spotLightsOn)},
                          Case{{GLFW_GAMEPAD_BUTTON_BACK}, GLFW_KEY_F4, informationShown}}) {
        const bool start = c.flag(state);
        auto hold = [&] {
            for (int button : c.buttons) {
                input.holdPadButton(button);
            }
        };
        // Puts the whole pad back to rest, bumper included, and runs a frame so the handler sees
        // it. hold() runs none, so a key can be added to the same frame.
        auto release = [&] {
            input.pad = vessa::platform::restingPad();
            frames(1);
        };
        hold();
        frames(5);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << "'s pad buttons held for five frames";
        release();
        hold();
        frames(1);
        EXPECT_EQ(c.flag(state), start) << "key " << c.key << "'s pad buttons pressed again";
        release();

        // Key and pad at once: one press, one flip; neither flips again while the other lets go.
        hold();
        input.hold(c.key);
        frames(1);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << " with its pad buttons";
        input.release(c.key);
        // The pad buttons alone keep the press going, so the key's release neither ends it nor
        // starts a new one.
        frames(2);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << " let go, pad buttons still held";

        // Pulled out while held: nothing sticks, and the next press after plugging in again acts.
        input.unplugPad();
        frames(2);
        input.plugPad();
        // A frame with the pad plugged in and at rest, so the hold() after it is a new press.
        frames(1);
        EXPECT_EQ(c.flag(state), !start) << "key " << c.key << ": the pad came back at rest";
        hold();
        frames(1);
        EXPECT_EQ(c.flag(state), start) << "key " << c.key << "'s pad buttons after a replug";
        release();
    }
}

// The steps follow one another: Start pauses and resumes, then stays down while Back is added,
// which opens the information screen and begins the quit hold. Later A is tested in place of
// Enter, with the same latch carried from one game over to the next.
TEST_F(InputHandlerTest, PadStartPausesAPlaysAgainAndBackWithStartQuits) {
    input.plugPad();
    shipUnderWay();
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_START);
    frames(3);
    expectPausedAsByF1("Start");
    state.screens.change(ScreenEvent::SceneDrawn); // what the next drawn frame does
    input.releasePadButton(GLFW_GAMEPAD_BUTTON_START);
    frames(1);
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_START);
    frames(1);
    EXPECT_TRUE(state.screens.playing());
    EXPECT_TRUE(state.running) << "Start alone does not quit";
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_BACK);
    frames(1);
    EXPECT_TRUE(state.running) << "Back and Start only just pressed together";
    EXPECT_EQ(shown(), Screen::Information) << "Back pressed while Start is held does its own job";
    // The hold began in the frame before, at the old clock value. Moving the scripted clock by
    // exactly the hold's time is enough, since the limit itself counts, and the test need not
    // wait.
    input.clock += vessa::platform::kPadQuitHoldSeconds;
    frames(1);
    EXPECT_FALSE(state.running) << "Back and Start held together for the hold's time quit";
    input.unplugPad();
    frames(1);
    // Quitting by pad is a level, as with Escape: once the buttons no longer count, running is
    // true again.
    EXPECT_TRUE(state.running) << "a pad pulled out lets go of every button";
    // Back left the information screen open; the part about A has to begin in play.
    closeScreen(state.screens, Screen::Information);

    // A plays again only on the game-over screen, once per press, like Enter.
    input.plugPad();
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_A);
    frames(2);
    EXPECT_FALSE(handler.padActionLatched(vessa::platform::PadAction::PlayAgain)) << "not even read during play";
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    ASSERT_EQ(shown(), Screen::GameOver);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver) << "restarted by A";
    state.ship->life = 0.0f;
    updateGame(state, 1.0 / 60.0);
    // A has been down without a break since before the restart, so it stays latched and the screen
    // stays up.
    frames(2);
    EXPECT_EQ(shown(), Screen::GameOver) << "A still held from the last restart";
    input.releasePadButton(GLFW_GAMEPAD_BUTTON_A);
    frames(1);
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_A);
    frames(1);
    EXPECT_NE(shown(), Screen::GameOver);
}

// Y is a switch and the bumper a level. Pulling out the pad therefore ends the free camera at once
// but leaves the camera that Y chose.
TEST_F(InputHandlerTest, PadYSwapsTheCameraAndTheLeftBumperHoldsTheFreeCamera) {
    input.plugPad();
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_Y);
    input.holdPadButton(GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    frames(3);
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
    EXPECT_FALSE(state.shipControl);
    input.unplugPad();
    frames(1);
    EXPECT_TRUE(state.shipControl) << "a pad pulled out while its bumper was held";
    EXPECT_EQ(state.currentCamera, state.cockpitCamera.get());
}

// Leaving the window only ever turns the pause on. If it worked like a press of F1, leaving a
// second time would resume the game behind the player's back.
TEST_F(InputHandlerTest, LeavingTheWindowWhilePlayingPausesAsF1DoesAndOnlyF1Resumes) {
    frames(1);
    shipUnderWay();
    input.leaveWindow();
    frames(1);
    expectPausedAsByF1("leaving the window");

    state.screens.change(ScreenEvent::SceneDrawn); // what the next drawn frame does
    frames(3);                                     // back at the window: that alone changes nothing
    EXPECT_EQ(shown(), Screen::Help);
    input.leaveWindow(); // and away again: still the same pause
    frames(1);
    EXPECT_EQ(shown(), Screen::Help);
    input.tap(GLFW_KEY_F1);
    frames(1);
    EXPECT_TRUE(state.screens.playing());

    // Left in the very frame F1 is pressed: one pause.
    input.tap(GLFW_KEY_F1);
    input.leaveWindow();
    frames(1);
    // Two toggles in one frame would cancel out and leave the game running.
    EXPECT_TRUE(state.screens.pausing());
}

// When a screen already covers the game, leaving the window must neither add a pause nor swap the
// screen. Each row brings its screen up by events, leaves the window, and takes the screen down by
// the same presses; reaching play again shows that no pause was left underneath.
TEST_F(InputHandlerTest, LeavingAFullScreenPictureLeavesItAsItIs) {
    struct Case {
        const char* name;
        std::vector<ScreenEvent> bringUp; // and again, without the drawn scene, to take it down
        Screen screen;
    };
    using E = ScreenEvent;
    for (const Case& c : {Case{"information", {E::InfoPressed}, Screen::Information},
                          Case{"help", {E::HelpPressed, E::SceneDrawn}, Screen::Help},
                          Case{"help, shown with the pause off", {E::HelpPressed, E::HelpPressed}, Screen::Help}}) {
        for (ScreenEvent event : c.bringUp) {
            state.screens.change(event);
        }
        input.leaveWindow();
        frames(1);
        EXPECT_EQ(shown(), c.screen) << c.name;
        for (ScreenEvent event : c.bringUp) {
            // SceneDrawn is not a press but the mark of a drawn frame, so it has no part in
            // closing the screen.
            if (event != E::SceneDrawn) {
                state.screens.change(event);
            }
        }
        // Stops the test on failure, since the next row's events only make sense when they start
        // from play.
        ASSERT_TRUE(state.screens.playing()) << c.name;
    }
    // The game-over screen is set and closed directly, as no key press brings it up.
    showScreen(state.screens, Screen::GameOver);
    input.leaveWindow();
    frames(1);
    EXPECT_EQ(shown(), Screen::GameOver);
    closeScreen(state.screens, Screen::GameOver);
    EXPECT_TRUE(state.screens.playing()) << "game over: not paused";
}

} // namespace
} // namespace quendra::test
