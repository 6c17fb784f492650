// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa {
class SkyBox;
}

// Draws one frame: the game-over, help or information screen, or the scene with its HUD.
void drawFrame(int frameTimeMs);
void drawStationGroup();
void drawShipGroup();
void drawSkyBoxPass();

// Which of the three skies shows (0, 1 or 2): the first one while the animation is off,
// otherwise the one the sky-box timer has reached.
int skyInTurn(bool animationOn, float timer);
// The sky box the sky-box pass draws now (animation switch and sky-box timer).
vessa::SkyBox* chooseSkyBox();
// Objects the last scene frame skipped as outside the view (shown on the HUD).
int lastCulledCount();
