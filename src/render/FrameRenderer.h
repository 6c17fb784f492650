// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
namespace vessa::scene {
struct FrameSnapshot;
}

namespace vessa::render {

struct RenderResources;

// Draws one frame: the game-over, help or information screen, or the scene with its HUD. It
// reads the frame's snapshot and nothing of the game; the resources are the renderer's own (a
// sky loads its pictures at its first draw, a picture uploads at its first showing).
void drawFrame(const scene::FrameSnapshot& shown, RenderResources& resources);

// Returns once everything drawn so far is drawn: the driver has built what it needed for it.
void finishDrawing();

// Which of the three skies shows (0, 1 or 2): the first one while the animation is off,
// otherwise the one the sky-box timer has reached.
int skyInTurn(bool animationOn, float timer);
// Objects the last scene frame skipped as outside the view (shown on the HUD).
int lastCulledCount(const RenderResources& resources);

} // namespace vessa::render
