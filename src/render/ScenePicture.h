// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/GlName.h"

namespace vessa::render {

// The picture the help and game-over screens are drawn over, kept in a texture of the renderer's
// own: the last one the window showed before such a screen could come (the paused scene, a scene
// drawn with the last of the ship's life, the information screen). The screens are drawn into
// the back buffer and swapped like every other frame, so what stands in the window never depends
// on a front buffer that a compositor or a browser need not keep. Only those frames are kept: a
// copy of the whole window would cost every flying frame as much as a full-window quad.
class ScenePicture {
public:
    // Copies the frame just drawn into the window's back buffer, before it is presented.
    void keep(int width, int height);
    // Puts the kept picture into the window's back buffer, stretched to the window if it was
    // resized since; black when none was kept yet.
    void drawUnder(int width, int height) const;

private:
    gl::TextureName texture;
    gl::FramebufferName framebuffer;
    int keptWidth = 0;
    int keptHeight = 0;
};

} // namespace vessa::render
