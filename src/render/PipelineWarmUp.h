// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/GlName.h"

namespace vessa::assets {
class Shader;
}

namespace vessa::render {

class PostProcessing;
class TextRenderer;

// Draws every pipeline of the game's first frame once, into a target of a few pixels, with
// stand-in pictures and geometry. llvmpipe builds the machine code of a pipeline at its first
// draw, one variant for each program with each state it keys on: the formats of the colour and
// depth targets, blending, the depth test and its function, and for every texture read its
// target, format, whether its sides are powers of two and whether it has smaller levels, and
// the sampler's filters, wrapping and level range. The viewport, the uniforms and the texels
// are not part of it. Drawn while the pictures still decode, the first frame then compiles
// nothing; with Mesa's shader cache empty that is a second and more.
//
// What the scene draws goes into the warm-up's own target. The effects run on the game's own
// targets, within a corner of each, and the composition and the HUD on the window's back buffer,
// which every frame covers whole before it is shown. Every GL state it touches is put back.
class PipelineWarmUp {
public:
    // Needs the render targets and the effect programs made.
    PipelineWarmUp();

    void draw(PostProcessing& effects, const assets::Shader& meshProgram, const assets::Shader& skyBoxProgram,
              TextRenderer* text, int windowWidth, int windowHeight);

private:
    void drawMeshes(GLuint program) const;
    void drawSky(GLuint program) const;

    gl::FramebufferName target;
    gl::TextureName targetColor;
    gl::RenderbufferName targetDepth;
    // As the pictures of the models and the first sky are stored.
    gl::TextureName picture;
    gl::TextureName sky;
    gl::BufferName vertices;
    gl::BufferName indices;
    gl::BufferName instances;
    gl::VertexArrayName meshArray;
    gl::VertexArrayName instancedArray;
    gl::VertexArrayName skyArray;
};

} // namespace vessa::render
