// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderTargetMipmaps.h"

#include "assets/Shader.h"
#include "scene/Mesh.h"

#include <algorithm>

using vessa::assets::Shader;

namespace vessa::render {

namespace {
// OpenGL's own limits, restored after each build.
constexpr GLint kFirstLevel = 0;
constexpr GLint kLastLevel = 1000;

// Rounds down but never below 1: a 5 x 1 level is followed by 2 x 1, then 1 x 1.
int halved(int side) {
    return std::max(1, side / 2);
}
} // namespace

void RenderTargetMipmaps::create() {
    framebuffer = gl::FramebufferName::make();
    sampler = gl::SamplerName::make();
    const GLuint s = sampler.id();
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void RenderTargetMipmaps::release() {
    framebuffer.reset();
    sampler.reset();
}

void RenderTargetMipmaps::allocateLevels(GLuint texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Steps through the same sizes as build(), which draws into these levels: 8 x 3 gets 4 x 1, 2
    // x 1 and 1 x 1.
    for (GLint level = 1; width > 1 || height > 1; ++level) {
        width = halved(width);
        height = halved(height);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

int RenderTargetMipmaps::deepestLevelRead(int width, int height, int readWidth, int readHeight) {
    // The reduction's level is the whole part of log2 of the larger of the two reductions.
    int level = 0;
    // 1920 x 1080 read at 240 x 135 stops at level 3, since 240 << 3 is 1920, and gives 4. A read
    // size of 0 counts as 1; shifting 0 would never end the loop.
    while ((std::max(1, readWidth) << (level + 1)) <= width || (std::max(1, readHeight) << (level + 1)) <= height) {
        ++level;
    }
    // May lie past the end of a short chain; build() stops at 1 x 1 anyway.
    return level + 1;
}

void RenderTargetMipmaps::build(GLuint texture, int width, int height, const Shader& program, vessa::scene::Mesh& quad,
                                int lastLevel) const {
    // On this path the driver fills the whole chain, so `program`, `quad` and `lastLevel` have no
    // effect.
    if (!gl::kDrawsIntoLevelsItReads) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    glUseProgram(program.programHandle.id());
    glActiveTexture(GL_TEXTURE0);
    // While bound to unit 0, the sampler overrides the texture's own filtering and wrapping, which
    // therefore stay as they were.
    glBindSampler(0, sampler.id());
    glBindTexture(GL_TEXTURE_2D, texture);
    for (GLint level = 0; (width > 1 || height > 1) && level < lastLevel; ++level) {
        // Only the level above is read while the next one is drawn.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
        // Keeps the level being drawn out of the sampled range; GL leaves reading an attached
        // level undefined.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        width = halved(width);
        height = halved(height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level + 1);
        glViewport(0, 0, width, height);
        quad.drawWithTexture(texture);
        // The next glTexParameteri calls act on the bound texture, so it is bound again whatever
        // the draw left there.
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Otherwise later reads would stay confined to the last level used as a source.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, kFirstLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLastLevel);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(0, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

} // namespace vessa::render
