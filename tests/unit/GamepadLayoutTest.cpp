// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GamepadLayout.h"
#include "platform/PadPlugOrder.h"
#include "platform/PadQuitHold.h"
#include "support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vessa::platform;

namespace quendra::test {
namespace {

// Checks how a raw GLFW pad state becomes what the game acts on: scaled stick and trigger values,
// switch actions, flight commands and the request to quit. The reading functions are tested as
// plain functions of one state, so most tests start from restingPad(), press a few buttons or move
// axes, and compare the results. Two helpers keep state between calls and need their calls in
// order: PadQuitHold remembers since when Back and Start are down together, and PadPlugOrder
// remembers in which order pads arrived. The last test covers readPad(), which stands between an
// input source and all these functions.
TEST(GamepadLayoutTest, DeadZonesSwallowRestAndScaleTheRestOfTheTravel) {
    struct Case {
        float axis, stick, trigger;
    };
    // Sticks: a quarter of the travel is dead. Triggers run from -1 (free) to 1 (pulled); the first
    // 12 % of their pull is dead.
    for (const Case& c :
         {Case{-1.0f, -1.0f, 0.0f}, Case{-0.78f, -0.70666667f, 0.0f}, Case{-0.74f, -0.65333333f, 0.0113636f},
          Case{-0.55f, -0.4f, 0.1193182f}, Case{-0.25f, 0.0f, 0.2897727f}, Case{-0.2f, 0.0f, 0.3181818f},
          Case{0.0f, 0.0f, 0.4318182f}, Case{0.25f, 0.0f, 0.5738636f}, Case{0.625f, 0.5f, 0.7869318f},
          Case{1.0f, 1.0f, 1.0f}, Case{1.02f, 1.0f, 1.0f}}) {
        // What lies beyond the dead quarter is stretched over the full range, so the value starts
        // at 0 at the edge instead of jumping: 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The sign
        // is kept, and 1.02 is cut to 1.
        EXPECT_NEAR(stickValue(c.axis), c.stick, 1e-6f) << "stick at " << c.axis;
        // The axis is first turned into a pull from 0 to 1, then the dead part is taken off: -0.74
        // is a pull of 0.13, and (0.13 - 0.12) / 0.88 = 0.0113636. At -0.78 the pull is 0.11,
        // still dead.
        EXPECT_NEAR(triggerValue(c.axis), c.trigger, 1e-6f) << "trigger at " << c.axis;
    }
}

// Each row lists the buttons held and the complete set of actions they may cause. With the right
// bumper down, a D-pad direction loses its plain action even where no second one exists: bumper
// and right give nothing, not SkyAnimation. Other buttons ignore the bumper, as the row with Y
// shows.
TEST(GamepadLayoutTest, EachActionHasItsButtonAndRbTurnsTheDpadOver) {
    struct Case {
        std::vector<int> buttons;
        std::vector<PadAction> acts;
    };
    const int rb = GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER;
    for (const Case& c :
         {Case{{}, {}}, Case{{GLFW_GAMEPAD_BUTTON_START}, {PadAction::Help}},
          Case{{GLFW_GAMEPAD_BUTTON_BACK}, {PadAction::Info}}, Case{{GLFW_GAMEPAD_BUTTON_A}, {PadAction::PlayAgain}},
          Case{{GLFW_GAMEPAD_BUTTON_Y}, {PadAction::Camera}}, Case{{GLFW_GAMEPAD_BUTTON_X}, {PadAction::Spotlights}},
          Case{{GLFW_GAMEPAD_BUTTON_DPAD_UP}, {PadAction::Bloom}},
          Case{{GLFW_GAMEPAD_BUTTON_DPAD_DOWN}, {PadAction::LensFlare}},
          Case{{GLFW_GAMEPAD_BUTTON_DPAD_LEFT}, {PadAction::Transparency}},
          Case{{GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}, {PadAction::SkyAnimation}},
          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_UP}, {PadAction::FrameTime}},
          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_DOWN}, {PadAction::Wireframe}},
          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_LEFT}, {PadAction::Culling}},
          Case{{rb, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}, {}}, Case{{rb}, {}},
          Case{{rb, GLFW_GAMEPAD_BUTTON_Y}, {PadAction::Camera}},
          // Buttons that fly or quit are no switches.
          Case{{GLFW_GAMEPAD_BUTTON_B, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_GUIDE,
                GLFW_GAMEPAD_BUTTON_LEFT_THUMB, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB},
               {}}}) {
        GLFWgamepadstate pad = restingPad();
        for (int button : c.buttons) {
            pad.buttons[button] = GLFW_PRESS;
        }
        // Going through all the actions, not just the expected ones, also catches a button that
        // sets off one too many. The cast relies on the enumerators running from 0 to
        // kPadActionCount - 1 without gaps.
        for (int a = 0; a < kPadActionCount; ++a) {
            const auto action = static_cast<PadAction>(a);
            const bool expected = std::find(c.acts.begin(), c.acts.end(), action) != c.acts.end();
            // The row without buttons prints -1, since front() on an empty vector is undefined.
            EXPECT_EQ(padActionDown(pad, action), expected)
                << "action " << a << " with " << c.buttons.size() << " buttons, first "
                << (c.buttons.empty() ? -1 : c.buttons.front());
        }
    }
}

// One pad state is changed step by step, so each check builds on the buttons left down before it.
TEST(GamepadLayoutTest, QuitNeedsBackAndStartAndTheLeftBumperHoldsTheFreeCamera) {
    GLFWgamepadstate pad = restingPad();
    EXPECT_FALSE(padQuitHeld(pad));
    EXPECT_FALSE(padFreeCameraHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_PRESS;
    EXPECT_FALSE(padQuitHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    EXPECT_TRUE(padQuitHeld(pad));
    // Start stays down here, so with the check on Back alone above, neither button is enough by
    // itself.
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_RELEASE;
    EXPECT_FALSE(padQuitHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_LEFT_BUMPER] = GLFW_PRESS;
    EXPECT_TRUE(padFreeCameraHeld(pad));
}

// The time runs from the first read that sees both buttons down, and the limit itself counts: from
// 10.0 the answer is still no at 10.99 and yes at 11.0. It stays yes while both are held. A read
// with either button up drops the start time, so after the gap at 0.95 the hold runs from 1.0 to
// 2.0.
TEST(GamepadLayoutTest, QuitWantsBackAndStartHeldTogetherForASecondOfRealTime) {
    // One read of the pad: Back and Start down or not, at a moment in seconds, and whether the
    // game quits then.
    struct Read {
        bool back, start;
        double at;
        bool quits;
    };
    struct Case {
        const char* what;
        std::vector<Read> reads;
    };
    std::vector<Read> fastFrames; // a thousand frames within less than the hold
    for (int i = 0; i < 1000; ++i) {
        // The last read is at 999 * 0.0009 = 0.8991 s, so a hold measured in reads would quit here
        // and one measured in seconds must not.
        fastFrames.push_back({true, true, i * 0.0009, false});
    }
    const Case cases[] = {
        {"held together",
         {{true, true, 10.0, false},
          {true, true, 10.5, false},
          {true, true, 10.99, false},
          {true, true, 11.0, true},
          {true, true, 12.0, true}}},
        {"Back held, Start tapped",
         {{true, false, 0.0, false}, {true, true, 0.2, false}, {true, false, 0.4, false}, {true, false, 5.0, false}}},
        {"Start held, Back tapped",
         {{false, true, 0.0, false}, {true, true, 0.1, false}, {false, true, 0.3, false}, {false, true, 3.0, false}}},
        {"let go and pressed again starts the hold anew",
         {{true, true, 0.0, false},
          {true, true, 0.9, false},
          {false, true, 0.95, false},
          {true, true, 1.0, false},
          {true, true, 1.9, false},
          {true, true, 2.0, true}}},
        {"one slow frame spans the hold", {{true, true, 0.0, false}, {true, true, 2.5, true}}},
        {"frames do not count, seconds do", fastFrames},
    };
    for (const Case& c : cases) {
        // A new hold for each case: a start time left from the case before would make its first
        // reads wrong, as the clocks begin again.
        PadQuitHold hold;
        for (const Read& r : c.reads) {
            GLFWgamepadstate pad = restingPad();
            pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = r.back ? GLFW_PRESS : GLFW_RELEASE;
            pad.buttons[GLFW_GAMEPAD_BUTTON_START] = r.start ? GLFW_PRESS : GLFW_RELEASE;
            EXPECT_EQ(hold.held(pad, r.at), r.quits) << c.what << ", at " << r.at << " s";
            // Each tap still does its own job: the buttons stay the help and information actions.
            EXPECT_EQ(padActionDown(pad, PadAction::Help), r.start) << c.what;
            EXPECT_EQ(padActionDown(pad, PadAction::Info), r.back) << c.what;
        }
    }
}

TEST(GamepadLayoutTest, SticksAndTriggersPointTheWayAPlayerExpects) {
    // GLFW: stick x grows to the right, stick y downwards; a trigger runs from -1 to 1.
    GLFWgamepadstate pad = restingPad();
    // The triggers are why a resting state cannot simply be all zeros: an axis at 0 is a trigger
    // pulled halfway.
    const PadFlight resting = padFlight(pad);
    EXPECT_EQ(resting.turn, 0.0f);
    EXPECT_EQ(resting.noseUp, 0.0f);
    EXPECT_EQ(resting.roll, 0.0f);
    EXPECT_EQ(resting.faster, 0.0f) << "a free trigger reads -1, which is no pull at all";
    EXPECT_EQ(resting.slower, 0.0f);
    EXPECT_FALSE(resting.backToStart);

    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 1.0f;
    // The vertical axis changes sign on the way, because GLFW counts downwards while noseUp and
    // forward count up.
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -1.0f; // pushed up
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X] = -1.0f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y] = 1.0f; // pulled down
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = 1.0f;
    pad.buttons[GLFW_GAMEPAD_BUTTON_B] = GLFW_PRESS;
    const PadFlight flight = padFlight(pad);
    EXPECT_EQ(flight.turn, 1.0f) << "turn right";
    EXPECT_EQ(flight.noseUp, 1.0f) << "up raises the nose, as the Up arrow and the mouse do";
    EXPECT_EQ(flight.roll, -1.0f) << "roll left";
    EXPECT_EQ(flight.faster, 1.0f);
    EXPECT_EQ(flight.slower, 0.0f);
    EXPECT_TRUE(flight.backToStart);

    // The same pad state read for the free camera: the left stick now moves (forward, sideways)
    // and the right one looks around, so its push to the left is a turn where it was a roll, and
    // its pull down gives lookUp -1.
    const PadFreeFlight free = padFreeFlight(pad);
    EXPECT_EQ(free.forward, 1.0f);
    EXPECT_EQ(free.sideways, 1.0f);
    EXPECT_EQ(free.turn, -1.0f);
    EXPECT_EQ(free.lookUp, -1.0f);
}

// The steps share one PadPlugOrder, so each depends on those before it. The order goes 1; 1, 0; 0;
// 0, 1; 0, 1, 2; 1, 2; 2. A returning pad joins at the end, which is why joystick 0 goes on
// playing when 1 comes back to its slot.
TEST(GamepadLayoutTest, TheFirstPadPluggedInPlaysWhateverSlotItHas) {
    // Slots as GLFW hands them out: the lowest free one. Joystick 2 has no gamepad mapping.
    struct Step {
        const char* what;
        int joystick;
        bool plugged;
        int plays; // -1: none
    };
    const Step steps[] = {
        {"a pad found at the start", 1, true, 1},
        {"a second pad takes the free lower slot", 0, true, 1},
        {"the first one pulled out: the second plays", 1, false, 0},
        {"the first back, in the slot it had: the second keeps playing", 1, true, 0},
        {"a flight stick comes and is passed over", 2, true, 0},
        {"the playing pad pulled out: the next in plugging order plays", 0, false, 1},
        {"the last pad pulled out: the flight stick is no gamepad", 1, false, -1},
    };
    PadPlugOrder order;
    const auto read = [](int joystick, GLFWgamepadstate& state) {
        // Returning false makes readFirst() go on to the next joystick in the order.
        if (joystick == 2) {
            return false;
        }
        state = restingPad();
        // The button's byte carries the slot number out of the callback, so the check below can
        // tell whose state came back.
        state.buttons[GLFW_GAMEPAD_BUTTON_A] = static_cast<unsigned char>(joystick); // which one was read
        return true;
    };
    for (const Step& s : steps) {
        if (s.plugged) {
            order.plugged(s.joystick);
        } else {
            order.pulledOut(s.joystick);
        }
        GLFWgamepadstate pad{};
        const bool found = order.readFirst(read, pad);
        EXPECT_EQ(found, s.plays >= 0) << s.what;
        if (found) {
            EXPECT_EQ(pad.buttons[GLFW_GAMEPAD_BUTTON_A], s.plays) << s.what;
        }
    }
    // Joystick 2 is still in the order from the steps above, so this is a second arrival of the
    // same one.
    order.plugged(2);
    EXPECT_EQ(order.joysticks(), std::vector<int>{2}) << "one arrival counts once";
}

TEST(GamepadLayoutTest, NoPadReadsAsAPadAtRest) {
    ScriptedInput input;
    input.pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = 1.0f;
    // The scripted pad has Start and the left trigger down, but as long as it is not plugged in
    // none of that may get through. Its triggers must read -1 as well, or the ship would brake
    // with no pad there.
    const GLFWgamepadstate none = readPad(input); // not plugged in
    EXPECT_FALSE(padActionDown(none, PadAction::Help));
    EXPECT_EQ(padFlight(none).slower, 0.0f);
    input.padPlugged = true;
    const GLFWgamepadstate plugged = readPad(input);
    EXPECT_TRUE(padActionDown(plugged, PadAction::Help));
    EXPECT_EQ(padFlight(plugged).slower, 1.0f);
}

} // namespace
} // namespace quendra::test
