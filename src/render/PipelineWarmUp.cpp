// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PipelineWarmUp.h"

#include "assets/Shader.h"
#include "assets/TextureHelper.h"
#include "platform/PictureUpload.h"
#include "platform/StartupClock.h"
#include "render/FramePasses.h"
#include "render/PostProcessing.h"
#include "render/SkyBox.h"
#include "render/SkyFaceLayout.h"
#include "render/TextRenderer.h"
#include "scene/MeshStores.h"

#include <cstdint>

using vessa::assets::Shader;
using vessa::scene::InstanceMatrices;
using vessa::scene::MeshStores;

namespace vessa::render {

namespace {
// Not a power of two, as the game's targets at any usual window size; it does not matter for a
// target, only for what is read.
constexpr int kTargetSide = 3;
// Big enough that the effects' eighth-size targets keep a texel on each side.
constexpr int kEffectWindowSide = 16;
constexpr int kCorners = 3;
constexpr int kVertexFloats = 8;

// The white texels of the stand-in pictures: two levels, as every picture of the game has
// smaller ones, with sides that are powers of two as theirs are.
constexpr int kPictureSide = 2;
const std::uint32_t kWhiteTexels[kPictureSide * kPictureSide] = {~0u, ~0u, ~0u, ~0u};

void bindTexture(GLenum target, GLuint texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(target, texture);
}

// As Texture uploads a decoded picture: 32 bits a texel, blue first, with its smaller levels.
void makeStandInPicture(GLuint texture) {
    bindTexture(GL_TEXTURE_2D, texture);
    platform::texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPictureSide, kPictureSide, GL_BGRA, kWhiteTexels);
    platform::texImage2D(GL_TEXTURE_2D, 1, GL_RGBA, 1, 1, GL_BGRA, kWhiteTexels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    bindTexture(GL_TEXTURE_2D, 0);
}

// As SkyBox stores its faces: the skies are 24-bit pictures, widened to 32 bits.
void makeStandInSky(GLuint texture) {
    helpers::TextureHelper::DecodedImage face;
    face.decoded = true;
    face.width = face.height = 1;
    face.bitsPerPixel = 32;
    face.decodedBitsPerPixel = 24;
    // Only read: the layout hands them to the upload.
    face.pixels = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(kWhiteTexels));
    SkyFaceLayout layout;
    bindTexture(GL_TEXTURE_CUBE_MAP, texture);
    for (int i = 0; i < SkyFaceLayout::kFaces; ++i) {
        const SkyFaceUpload upload = layout.next(face);
        platform::texImage2D(upload.target, 0, upload.internalFormat, upload.width, upload.height, upload.pixelFormat,
                             upload.pixels);
    }
    vessa::SkyBox::sampleBoundCubeMap();
    bindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

// The see-through parts of the game are drawn so.
void blend(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
    }
}

void drawTriangle(GLuint vertexArray, GLuint texture) {
    glBindVertexArray(vertexArray);
    bindTexture(GL_TEXTURE_2D, texture);
    glDrawElements(GL_TRIANGLES, kCorners, GL_UNSIGNED_INT, nullptr);
    bindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

// The GL state the warm-up changes and the frames count on.
struct KeptState {
    GLint depthFunction = GL_LESS;
    GLint unpackAlignment = 4;
    KeptState() {
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    }
    void restore(PostProcessing& effects, int windowWidth, int windowHeight) const {
        blend(false);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(static_cast<GLenum>(depthFunction));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glUseProgram(0);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth, windowHeight);
        glActiveTexture(GL_TEXTURE0);
        // The effects' own record of the window, which their corner changed.
        effects.fitTargetsToWindow(windowWidth, windowHeight);
    }
};
} // namespace

PipelineWarmUp::PipelineWarmUp()
    : target(gl::FramebufferName::make()), targetColor(createRenderTexture(kTargetSide, kTargetSide, Reduced::Never)),
      targetDepth(gl::RenderbufferName::make()), picture(gl::TextureName::make()), sky(gl::TextureName::make()),
      vertices(gl::BufferName::make()), indices(gl::BufferName::make()), instances(gl::BufferName::make()),
      meshArray(gl::VertexArrayName::make()), instancedArray(gl::VertexArrayName::make()),
      skyArray(gl::VertexArrayName::make()) {
    // The scene target's formats.
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kTargetSide, kTargetSide);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor.id(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    makeStandInPicture(picture.id());
    makeStandInSky(sky.id());

    // One triangle, its corners in the layout of every mesh's vertices; the sky reads only
    // their positions, one after another.
    const float corners[kCorners * kVertexFloats] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1,
                                                     0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::uint32_t order[kCorners] = {0, 1, 2};
    const InstanceMatrices one{};
    glBindBuffer(GL_ARRAY_BUFFER, vertices.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instances.id());
    glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The index buffer is the vertex array's own; it is filled with the first one bound.
    glBindVertexArray(meshArray.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof order, order, GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void PipelineWarmUp::drawMeshes(GLuint program) const {
    glBindVertexArray(meshArray.id());
    MeshStores::pointAttributes(program, vertices.id(), indices.id());
    glBindVertexArray(instancedArray.id());
    MeshStores::pointAttributes(program, vertices.id(), indices.id());
    MeshStores::pointInstanceAttributes(program, instances.id());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glUseProgram(program);
    // The meshes with their pictures, opaque and see-through (the arrow, the ship's window).
    // Drawn in its colour, with no picture, is only some waste: the draws of its pieces build
    // that. A see-through mesh in its colour would be built at its first draw.
    for (const bool seeThrough : {false, true}) {
        blend(seeThrough);
        drawTriangle(meshArray.id(), picture.id());
    }
    blend(false);
    // The waste, each model's pieces in one draw.
    glBindVertexArray(instancedArray.id());
    for (const GLuint texture : {picture.id(), 0u}) {
        bindTexture(GL_TEXTURE_2D, texture);
        glDrawElementsInstanced(GL_TRIANGLES, kCorners, GL_UNSIGNED_INT, nullptr, 1);
    }
    bindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

void PipelineWarmUp::drawSky(GLuint program) const {
    const GLint position = glGetAttribLocation(program, "vertexPositionModel");
    glBindVertexArray(skyArray.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.id());
    if (position >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(position));
        glVertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glUseProgram(program);
    // It lies on the far plane.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(skyArray.id());
    bindTexture(GL_TEXTURE_CUBE_MAP, sky.id());
    glDrawElements(GL_TRIANGLES, kCorners, GL_UNSIGNED_INT, nullptr);
    bindTexture(GL_TEXTURE_CUBE_MAP, 0);
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
}

void PipelineWarmUp::draw(PostProcessing& effects, const Shader& meshProgram, const Shader& skyBoxProgram,
                          TextRenderer* text, int windowWidth, int windowHeight) {
    platform::StartupClock::Scope timed(platform::StartupClock::PipelineWarmUp);
    const KeptState kept;
    glBindFramebuffer(GL_FRAMEBUFFER, target.id());
    glViewport(0, 0, kTargetSide, kTargetSide);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    drawMeshes(meshProgram.programHandle.id());
    drawSky(skyBoxProgram.programHandle.id());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Every effect, their mipmaps, and the composition into the window.
    // Timed as the warm-up's own stage, not as frame passes.
    const FramePasses untimed;
    effects.run(kEffectWindowSide, kEffectWindowSide, true, true, untimed);
    if (text) {
        blend(true);
        glDisable(GL_DEPTH_TEST);
        renderText(*text, "0", 0.0f, 0.0f, TextAlign::Left);
    }
    kept.restore(effects, windowWidth, windowHeight);
}

} // namespace vessa::render
