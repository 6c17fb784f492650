// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

namespace vessa::assets {
class Shader;
}
namespace vessa::scene {
class Mesh;
}

namespace vessa::render {

// The mipmap chains of the render targets that are read smaller than they are (the scene, the
// bright image). Each level is drawn from the one above it with linear filtering, which is what
// the renderer's glGenerateMipmap makes of them, texel for texel, but through a program of the
// game: the generator's own shaders are compiled anew in every process, and their first use
// cost the first frame some 50 ms.
class RenderTargetMipmaps {
public:
    // The framebuffer and sampler the levels are drawn with.
    void create();
    void release();

    // Storage for every level of a texture whose base level is width x height.
    static void allocateLevels(GLuint texture, int width, int height);
    // The deepest level a texture of width x height drawn at readWidth x readHeight can read:
    // linear filtering between levels reads the level of its reduction and the one below.
    static int deepestLevelRead(int width, int height, int readWidth, int readHeight);
    // Draws the levels below the base level of `texture` (width x height, levels allocated),
    // down to `lastLevel` (all of them by default), with `program`, which shows a texture on
    // `quad`. Each level is a pass of its own: a chain read only at its top spares the rest.
    // Leaves the framebuffer, viewport and program to the caller to set again.
    void build(GLuint texture, int width, int height, const assets::Shader& program, vessa::scene::Mesh& quad,
               int lastLevel = kWholeChain) const;
    static constexpr int kWholeChain = 1000;

private:
    gl::FramebufferName framebuffer;
    gl::SamplerName sampler;
};

} // namespace vessa::render
