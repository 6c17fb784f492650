#include "platform/GamepadLayout.h"
#include "support/ScriptedInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vessa::platform;

namespace quendra::test {
namespace {

TEST(GamepadLayoutTest, DeadZonesSwallowRestAndScaleTheRestOfTheTravel) {
    struct Case {
        float axis, stick, trigger;
    };
    // Sticks: a quarter of the travel is dead. Triggers run from -1 (free) to 1 (pulled); the first
    // 12 % of their pull is dead.
    for (const Case& c : {Case{-1.0f, -1.0f, 0.0f}, Case{-0.78f, -0.70666667f, 0.0f}, Case{-0.74f, -0.65333333f, 0.0113636f},
                          Case{-0.55f, -0.4f, 0.1193182f}, Case{-0.25f, 0.0f, 0.2897727f}, Case{-0.2f, 0.0f, 0.3181818f},
                          Case{0.0f, 0.0f, 0.4318182f}, Case{0.25f, 0.0f, 0.5738636f}, Case{0.625f, 0.5f, 0.7869318f},
                          Case{1.0f, 1.0f, 1.0f}, Case{1.02f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(stickValue(c.axis), c.stick, 1e-6f) << "stick at " << c.axis;
        EXPECT_NEAR(triggerValue(c.axis), c.trigger, 1e-6f) << "trigger at " << c.axis;
    }
}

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
        for (int a = 0; a < kPadActionCount; ++a) {
            const auto action = static_cast<PadAction>(a);
            const bool expected = std::find(c.acts.begin(), c.acts.end(), action) != c.acts.end();
            EXPECT_EQ(padActionDown(pad, action), expected)
                << "action " << a << " with " << c.buttons.size() << " buttons, first "
                << (c.buttons.empty() ? -1 : c.buttons.front());
        }
    }
}

TEST(GamepadLayoutTest, QuitNeedsBackAndStartAndTheLeftBumperHoldsTheFreeCamera) {
    GLFWgamepadstate pad = restingPad();
    EXPECT_FALSE(padQuitHeld(pad));
    EXPECT_FALSE(padFreeCameraHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_PRESS;
    EXPECT_FALSE(padQuitHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    EXPECT_TRUE(padQuitHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] = GLFW_RELEASE;
    EXPECT_FALSE(padQuitHeld(pad));
    pad.buttons[GLFW_GAMEPAD_BUTTON_LEFT_BUMPER] = GLFW_PRESS;
    EXPECT_TRUE(padFreeCameraHeld(pad));
}

TEST(GamepadLayoutTest, SticksAndTriggersPointTheWayAPlayerExpects) {
    // GLFW: stick x grows to the right, stick y downwards; a trigger runs from -1 to 1.
    GLFWgamepadstate pad = restingPad();
    const PadFlight resting = padFlight(pad);
    EXPECT_EQ(resting.turn, 0.0f);
    EXPECT_EQ(resting.noseUp, 0.0f);
    EXPECT_EQ(resting.roll, 0.0f);
    EXPECT_EQ(resting.faster, 0.0f) << "a free trigger reads -1, which is no pull at all";
    EXPECT_EQ(resting.slower, 0.0f);
    EXPECT_FALSE(resting.backToStart);

    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 1.0f;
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

    const PadFreeFlight free = padFreeFlight(pad);
    EXPECT_EQ(free.forward, 1.0f);
    EXPECT_EQ(free.sideways, 1.0f);
    EXPECT_EQ(free.turn, -1.0f);
    EXPECT_EQ(free.lookUp, -1.0f);
}

TEST(GamepadLayoutTest, NoPadReadsAsAPadAtRest) {
    ScriptedInput input;
    input.pad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS;
    input.pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = 1.0f;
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
