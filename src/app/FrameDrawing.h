// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::scene {
struct ViewState;
}

namespace vessa::app {

// Sets the frame's view-projection matrix and frustum from the current camera and the window.
void setViewForFrame(scene::ViewState& view);
// Draws the game as it stands: sets the view of a drawn scene, then hands the renderer a
// read-only view of the game and its own resources.
void drawGameFrame(int frameTimeMs);
// Between frames: the next face of a sky that waits for its first draw, if its picture is ready.
void uploadSkiesAhead();

} // namespace vessa::app
