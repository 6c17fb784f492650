// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPresence.h"

namespace vessa::platform {

// Only a change from focused to unfocused, or into minimised, marks the frame as left; coming back
// clears the absence but not that mark.
void WindowPresence::focusChanged(bool focusedNow) {
    if (focused && !focusedNow) {
        focusLost = true;
        leftThisFrame = true;
    }
    if (focusedNow) {
        focusLost = false;
    }
    focused = focusedNow;
}

void WindowPresence::iconifiedChanged(bool iconified) {
    if (iconified && !minimised) {
        leftThisFrame = true;
    }
    minimised = iconified;
}

} // namespace vessa::platform
