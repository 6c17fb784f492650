// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::render {
struct RenderResources;
}

namespace vessa::scene {
struct FrameSnapshot;
}

namespace vessa::app {

struct GameState;
struct MovingPoses;

// Describes the frame the game shows now in `frame`, whose storage is kept from frame to frame:
// the screen, the switches, the window and the view, the lamps, every object with its model
// (what moves between ticks at its pose in `poses`) and the HUD's figures. It changes nothing
// of the game.
void takeFrameSnapshot(const GameState& game, const MovingPoses& poses, int frameTimeMs, scene::FrameSnapshot& frame);
// Draws a frame's snapshot with the renderer's own resources.
void drawSnapshot(const scene::FrameSnapshot& frame, render::RenderResources& resources);
// Draws the game as it stands now, between no ticks: a snapshot of it, drawn.
void drawGameFrame(GameState& state, int frameTimeMs);
// Between frames: the next face of a sky that waits for its first draw, if its picture is ready.
void uploadSkiesAhead(render::RenderResources& resources);

} // namespace vessa::app
