// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vessa::platform {
class Input;
}

namespace vessa::scene {

// Where the cursor went this frame, seen from the window centre. The cursor is put back to the
// centre every frame, so the offset is the mouse motion since the last frame: while it steers,
// the cursor is the window's own, moved only by the motion the window reports and by the game
// (GlfwInput), so a motion that comes while a frame reads it counts in the next.
struct CenteredCursor {
    float centerX; // window width / 2, truncated
    float centerY; // window height / 2, truncated
    double x;      // cursor x, or centerX when the jump was discarded
    double y;      // cursor y, or centerY when the jump was discarded
};

// Reads the cursor and re-centres it. A jump of more than xWindow (yWindow) times the distance
// from the centre to the window edge is discarded for that axis: it is a warp, not a motion.
CenteredCursor readCenteredCursor(platform::Input& input, int windowWidth, int windowHeight, float xWindow,
                                  float yWindow);

} // namespace vessa::scene
