#pragma once

// Draws one frame: the game-over, help or information screen, or the scene with its HUD.
// The waste pass also removes and counts the waste the ship has touched.
void drawFrame(int frameTimeMs);
void drawStationGroup();
void drawShipGroup();
void drawSkyBoxPass();
