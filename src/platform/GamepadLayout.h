// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

namespace vessa::platform {

class Input;

// The game on a standard gamepad, in the names of GLFW's layout (an Xbox-style pad):
//   left stick          turn left/right (banking like A/D); up raises the nose, down lowers it
//   right stick         roll left/right
//   right trigger       faster forward;  left trigger  slower, then backwards
//   B, held             back to the start at the station
//   Y                   chase / cockpit camera
//   LB, held            free camera: the left stick flies it, the right stick looks around
//   Start               help and pause;  Back  information screen
//   Back and Start      quit, held together for a second (PadQuitHold)
//   A                   play again on the game-over screen
//   X                   the ship's spotlights
//   D-pad               up bloom, down lens flare, left transparency, right sky animation
//   RB held, D-pad      up measured frame time, down wireframe, left frustum culling

// The pad's switches and screens: each acts once per press, like a latched key.
enum class PadAction {
    Help,
    Info,
    PlayAgain,
    FrameTime,
    Wireframe,
    Culling,
    Transparency,
    SkyAnimation,
    LensFlare,
    Bloom,
    Camera,
    Spotlights,
    Count
};
constexpr int kPadActionCount = static_cast<int>(PadAction::Count);

// What the pad asks of the ship; every value is 0 at rest and at most 1 in size.
struct PadFlight {
    float turn = 0.0f;   // + right
    float noseUp = 0.0f; // + raises the nose
    float roll = 0.0f;   // + right side down
    float faster = 0.0f; // right trigger
    float slower = 0.0f; // left trigger
    bool backToStart = false;
};

// What the pad asks of the free camera.
struct PadFreeFlight {
    float forward = 0.0f;  // + forward
    float sideways = 0.0f; // + right
    float turn = 0.0f;     // + right
    float lookUp = 0.0f;   // + up
};

// No button down, both sticks centred, both triggers let go (GLFW reports a free trigger as -1).
GLFWgamepadstate restingPad();
// The input's first gamepad, or a resting one when there is none: a pad pulled out lets go of
// everything at once.
GLFWgamepadstate readPad(Input& input);

bool padActionDown(const GLFWgamepadstate& pad, PadAction action);
// Back and Start both down (the quit needs them held a while: PadQuitHold).
bool padQuitHeld(const GLFWgamepadstate& pad);
bool padFreeCameraHeld(const GLFWgamepadstate& pad);
PadFlight padFlight(const GLFWgamepadstate& pad);
PadFreeFlight padFreeFlight(const GLFWgamepadstate& pad);

// A stick axis (-1..1) past its dead zone: 0 inside it, then rising to ±1 over the rest of the
// travel, so that the smallest push past the dead zone is also the gentlest.
float stickValue(float axis);
// A trigger axis (-1 free .. 1 fully pulled) as 0..1, past its dead zone in the same way.
float triggerValue(float axis);

} // namespace vessa::platform
