// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "app/ScreenMachine.h"

namespace vessa::app {

// Moves the game's screen on by one event and carries out what the change asks: stopping the
// ship and centring the cursor.
void changeScreen(ScreenEvent event);

} // namespace vessa::app
