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

// The sky box the sky-box pass draws now (animation switch and sky-box timer).
vessa::SkyBox* chooseSkyBox();
// Objects the last scene frame skipped as outside the view (shown on the HUD).
int lastCulledCount();
