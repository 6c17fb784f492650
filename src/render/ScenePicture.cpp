// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/ScenePicture.h"

namespace vessa::render {

// Copies the window's colours into a texture and back with framebuffer blits. keep() creates the
// GL objects at its first call and records the size it copied; drawUnder() takes that size as its
// source rectangle, and the framebuffer's existence as the sign that a picture was kept.
void ScenePicture::keep(int width, int height) {
    if (!framebuffer) {
        texture = gl::TextureName::make();
        framebuffer = gl::FramebufferName::make();
    }
    // Storage is made again only when the size changes; the kept size starts at 0 x 0, so the
    // first real size allocates it.
    if (width != keptWidth || height != keptHeight) {
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is only level 0, and GL's default minification filter would expect mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id(), 0);
        keptWidth = width;
        keptHeight = height;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer.id());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ScenePicture::drawUnder(int width, int height) const {
    if (!framebuffer) {
        // Acts on the framebuffer bound by the caller, with the current clear colour.
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Same size: texel for texel; after a resize the old picture fills the new window.
    const GLenum filter = width == keptWidth && height == keptHeight ? GL_NEAREST : GL_LINEAR;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, keptWidth, keptHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace vessa::render
