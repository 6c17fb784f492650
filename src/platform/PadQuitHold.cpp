// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PadQuitHold.h"

#include "platform/GamepadLayout.h"

namespace vessa::platform {

// Times the hold from the first call that finds both down; a release clears the start, so separate
// holds never add up.
bool PadQuitHold::held(const GLFWgamepadstate& pad, double seconds) {
    if (!padQuitHeld(pad)) {
        bothDownSince.reset();
        return false;
    }
    if (!bothDownSince) {
        bothDownSince = seconds;
    }
    return seconds - *bothDownSince >= kPadQuitHoldSeconds;
}

} // namespace vessa::platform
