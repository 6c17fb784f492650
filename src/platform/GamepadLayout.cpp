// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GamepadLayout.h"

#include "platform/Input.h"

#include <algorithm>
#include <cmath>

namespace vessa::platform {

namespace {
// Worn sticks rest a little off centre and triggers a little pulled: below these shares of the
// travel the pad reads as untouched, so the ship does not creep and life does not drain.
constexpr float kStickDeadZone = 0.25f;
// Measured on the 0..1 share triggerValue works out, not on the raw axis: 0.12 is a raw reading of
// -0.76.
constexpr float kTriggerDeadZone = 0.12f;

bool down(const GLFWgamepadstate& pad, int button) {
    return pad.buttons[button] == GLFW_PRESS;
}

// Subtracting the dead zone keeps the value from jumping at its edge. With a zone of 0.25, an
// amount of 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1; a larger reading is capped at 1.
float pastDeadZone(float amount, float deadZone) {
    if (amount <= deadZone) {
        return 0.0f;
    }
    return std::min(1.0f, (amount - deadZone) / (1.0f - deadZone));
}

float axis(const GLFWgamepadstate& pad, int which) {
    return stickValue(pad.axes[which]);
}
} // namespace

GLFWgamepadstate restingPad() {
    GLFWgamepadstate pad{};
    // The zeroed state already means released buttons and centred sticks, but a trigger left at 0
    // would read as half pulled, about 0.43 after its dead zone.
    pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
    pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
    return pad;
}

GLFWgamepadstate readPad(Input& input) {
    GLFWgamepadstate pad{};
    // When the read fails the contents of pad are not to be used, so a fresh resting state is
    // returned instead.
    return input.getGamepad(pad) ? pad : restingPad();
}

bool padActionDown(const GLFWgamepadstate& pad, PadAction action) {
    // RB turns the D-pad over to the switches a player rarely needs.
    const bool second = down(pad, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER);
    switch (action) {
    case PadAction::Help:
        return down(pad, GLFW_GAMEPAD_BUTTON_START);
    case PadAction::Info:
        return down(pad, GLFW_GAMEPAD_BUTTON_BACK);
    case PadAction::PlayAgain:
        return down(pad, GLFW_GAMEPAD_BUTTON_A);
    case PadAction::Camera:
        return down(pad, GLFW_GAMEPAD_BUTTON_Y);
    case PadAction::Spotlights:
        return down(pad, GLFW_GAMEPAD_BUTTON_X);
    case PadAction::Bloom:
        // Testing for RB on both sides keeps one D-pad press from counting as two actions.
        // Pressing RB while up is held ends Bloom and starts FrameTime.
        return !second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_UP);
    case PadAction::LensFlare:
        return !second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    case PadAction::Transparency:
        return !second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    case PadAction::SkyAnimation:
        return !second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_RIGHT);
    case PadAction::FrameTime:
        return second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_UP);
    case PadAction::Wireframe:
        return second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    case PadAction::Culling:
        return second && down(pad, GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    case PadAction::Count:
        break;
    }
    return false;
}

bool padQuitHeld(const GLFWgamepadstate& pad) {
    // Nothing is masked here: while both are held, padActionDown still reports Info and Help as
    // down.
    return down(pad, GLFW_GAMEPAD_BUTTON_BACK) && down(pad, GLFW_GAMEPAD_BUTTON_START);
}

bool padFreeCameraHeld(const GLFWgamepadstate& pad) {
    return down(pad, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
}

PadFlight padFlight(const GLFWgamepadstate& pad) {
    PadFlight flight;
    flight.turn = axis(pad, GLFW_GAMEPAD_AXIS_LEFT_X);
    flight.noseUp = -axis(pad, GLFW_GAMEPAD_AXIS_LEFT_Y); // GLFW's stick y grows downwards
    flight.roll = axis(pad, GLFW_GAMEPAD_AXIS_RIGHT_X);
    flight.faster = triggerValue(pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER]);
    flight.slower = triggerValue(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER]);
    flight.backToStart = down(pad, GLFW_GAMEPAD_BUTTON_B);
    return flight;
}

// Shares the left stick and the right stick's x with padFlight, and neither looks at LB: the
// caller has to choose between them.
PadFreeFlight padFreeFlight(const GLFWgamepadstate& pad) {
    PadFreeFlight flight;
    flight.forward = -axis(pad, GLFW_GAMEPAD_AXIS_LEFT_Y);
    flight.sideways = axis(pad, GLFW_GAMEPAD_AXIS_LEFT_X);
    flight.turn = axis(pad, GLFW_GAMEPAD_AXIS_RIGHT_X);
    flight.lookUp = -axis(pad, GLFW_GAMEPAD_AXIS_RIGHT_Y);
    return flight;
}

float stickValue(float axis) {
    // The dead zone works on the size alone and the sign is put back after: -0.625 becomes 0.625,
    // then 0.5, then -0.5.
    return std::copysign(pastDeadZone(std::abs(axis), kStickDeadZone), axis);
}

float triggerValue(float axis) {
    return pastDeadZone((axis + 1.0f) * 0.5f, kTriggerDeadZone);
}

} // namespace vessa::platform
