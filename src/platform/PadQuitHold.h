// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"

#include <optional>

namespace vessa::platform {

// How long Back and Start must be held together to quit, in seconds of real time.
constexpr double kPadQuitHoldSeconds = 1.0;

// The gamepad's quit: Back and Start held together for a while. A quit is not something to do
// by a slip of the thumb, and a tap of either while the other is down (Start on the information
// page, Back on the help screen) does only its own job.
class PadQuitHold {
public:
    // Whether both have now been down long enough. `pad` is the pad as read now, `seconds` a
    // steady clock's reading at that moment: the hold is timed, however many frames it spans.
    bool held(const GLFWgamepadstate& pad, double seconds);

private:
    // When both were first seen down together; empty while either is up.
    std::optional<double> bothDownSince;
};

} // namespace vessa::platform
