// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/GamepadLayout.h"

namespace vessa::app {

// Escape, Enter on the game-over screen, the switch keys, the camera swap and the right mouse button.
void processInput();
// The cursor is hidden while the ship or the free camera is steered (the game re-centres it every
// frame) and shown on the help, information and game-over screens.
bool cursorWanted();

// Whether a key, or a pad action, is latched: it acted on its press and is still held since.
bool keyLatched(int key);
bool padActionLatched(vessa::platform::PadAction action);
// Lets go of every latch and of the pad's quit hold, as at the program's start.
void releaseInputLatches();

} // namespace vessa::app
