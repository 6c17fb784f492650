// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Escape, Enter on the game-over screen, the switch keys, the camera swap and the right mouse button.
void processInput();
// The cursor is hidden while the ship or the free camera is steered (the game re-centres it every
// frame) and shown on the help, information and game-over screens.
bool cursorWanted();
