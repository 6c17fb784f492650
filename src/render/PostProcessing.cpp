// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PostProcessing.h"

#include "assets/MipmapChain.h"
#include "assets/Shader.h"
#include "assets/TextureHelper.h"
#include "platform/PictureUpload.h"
#include "platform/StartupClock.h"
#include "render/FramePasses.h"
#include "render/RenderTargetMipmaps.h"
#include "scene/Mesh.h"
#include "scene/MeshStores.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <iostream>

using vessa::assets::MipmapChain;
using vessa::assets::MipmapLevel;
using vessa::assets::Shader;
using vessa::platform::StartupClock;
using vessa::scene::Mesh;

namespace vessa::render {

namespace {

// The effects run at one eighth of the window in each direction.
const int effectDivisor = 8;
const float effectScale = 0.125f;
const char* const lensColorPath = "data\\lenscolor.png";
const char* const quadVertexShader = "data\\shaders\\quadRender.vert";

const glm::vec3 quadPositions[6] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
const glm::vec2 quadTexCoords[6] = {{0, 1}, {0, 0}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};

// The composition reads the bloom and flare images on these units, the scene on unit 0.
const int compositionBloomUnit = 1;
const int compositionFlareUnit = 2;

void bindForComposition(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void unbindFromComposition(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::unique_ptr<Mesh> makeQuad(Shader& program, const gl::TextureName& texture, vessa::scene::MeshStores& stores) {
    auto quad = std::make_unique<Mesh>(glm::mat4(1.0f), &program, stores);
    quad->addQuad(quadPositions, quadTexCoords, texture.id());
    return quad;
}

// Attaches a small texture to draw into. Every effect pass draws a quad over the whole of it with
// no depth test and no blending, so what it held before never shows: no pass clears it first.
void attachSmall(GLuint texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

// New storage under the same name, so the quads and attachments that use it stay valid.
void resizeRenderTexture(const gl::TextureName& texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLint minifying = GL_LINEAR;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minifying);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (minifying != GL_LINEAR) {
        // The old smaller levels no longer fit the new base level.
        RenderTargetMipmaps::allocateLevels(texture.id(), width, height);
    }
}

void resizeDepthBuffer(const gl::RenderbufferName& depthBuffer, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// A framebuffer drawing into a new colour texture, with a new depth buffer.
void createFramebuffer(gl::FramebufferName& framebuffer, gl::RenderbufferName& depthBuffer,
                       gl::TextureName& colorTexture, int width, int height, Reduced reduced) {
    colorTexture = createRenderTexture(width, height, reduced);
    framebuffer = gl::FramebufferName::make();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    depthBuffer = gl::RenderbufferName::make();
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture.id(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::cout << "Framebuffer is not OK!" << status;
        std::cout.flush();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::cout << "Error while creating FBO" << error << std::endl;
    }
}

} // namespace

EffectPrograms::EffectPrograms() = default;
EffectPrograms::~EffectPrograms() = default;
EffectPrograms::EffectPrograms(EffectPrograms&&) noexcept = default;
EffectPrograms& EffectPrograms::operator=(EffectPrograms&&) noexcept = default;

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;
PostProcessing::PostProcessing(PostProcessing&&) noexcept = default;
PostProcessing& PostProcessing::operator=(PostProcessing&&) noexcept = default;

void PostProcessing::smallViewport() const {
    glViewport(0, 0, window.x / effectDivisor, window.y / effectDivisor);
}

// The effect targets' size: an eighth of the window, but at least one texel, so a window
// narrower than 8 pixels still has complete targets_.
glm::ivec2 PostProcessing::effectTargetSize() const {
    return {std::max(1, window.x / effectDivisor), std::max(1, window.y / effectDivisor)};
}

// One texel of the eighth-size targets, from the window size (not the truncated target
// size). A window without area has no texel; the uniform keeps its last value.
void PostProcessing::setBlurPixelSize() {
    if (window.x <= 0 || window.y <= 0) {
        return;
    }
    const GLuint blur = programs_.blurShader->programHandle.id();
    glUseProgram(blur);
    glUniform2f(programs_.blurPixelSizeLocation, 1.0f / (effectScale * static_cast<float>(window.x)),
                1.0f / (effectScale * static_cast<float>(window.y)));
    glUseProgram(0);
}

gl::TextureName createRenderTexture(int width, int height, Reduced reduced) {
    gl::TextureName texture = gl::TextureName::make();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Reductions read averaged mipmap levels, rebuilt after each change (RenderTargetMipmaps).
    // A texture only ever read texel for texel or enlarged needs no levels at all.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    reduced == Reduced::ThroughMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::cout << "Error while creating Texture" << error << std::endl;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (reduced == Reduced::ThroughMipmaps) {
        RenderTargetMipmaps::allocateLevels(texture.id(), width, height);
    }
    return texture;
}

gl::TextureName createLensColorTexture() {
    StartupClock::Scope timed(StartupClock::Pictures);
    gl::TextureName texture = gl::TextureName::make();
    glActiveTexture(GL_TEXTURE1);
    // One row of a 2D texture rather than a 1D texture, which OpenGL ES lacks: sampled along its
    // row's middle, it filters and picks its mipmaps as the 1D texture did.
    glBindTexture(GL_TEXTURE_2D, texture.id());

    // Decoded into an image of its own, which ends with this function.
    const vessa::helpers::TextureHelper::DecodedImage ramp = vessa::helpers::TextureHelper::decodeImage(lensColorPath);
    const int width = ramp.width;
    const int depth = ramp.bitsPerPixel;
    const unsigned char* pixels = ramp.pixels;
    // Only the decoder's first row (the picture's bottom row) is used. Its bytes are read
    // red-first although the decoder stores blue first: the ramp was painted for that.
    // A 24-bit ramp is read the same way with three bytes a pixel instead of failing.
    const GLenum pixelFormat = depth == 24 ? GL_RGB : GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    vessa::platform::texImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, 1, pixelFormat, pixels);
    // The chain is made here as the generator would make it: its first call in a process costs
    // tens of milliseconds of shader compiling, for the few texels of the ramp.
    if (pixels && depth == 32 && MipmapChain::fits(width, 1)) {
        GLint level = 0;
        for (const MipmapLevel& smaller : MipmapChain::below(pixels, width, 1)) {
            vessa::platform::texImage2D(GL_TEXTURE_2D, ++level, GL_RGB, smaller.width, 1, GL_RGBA,
                                        smaller.texels.get());
        }
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        std::cout << "Error while creating Texture" << error << std::endl;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void PostProcessing::blur(GLuint source, GLuint destination) {
    attachSmall(targets_.blurTempTexture.id());
    smallViewport();
    glUseProgram(programs_.blurShader->programHandle.id());
    glUniform2f(programs_.blurDirectionLocation, 1.0f, 0.0f);
    programs_.screenQuad->drawWithTexture(source);

    attachSmall(destination);
    glUniform2f(programs_.blurDirectionLocation, 0.0f, 1.0f);
    programs_.screenQuad->drawWithTexture(targets_.blurTempTexture.id());
    glUseProgram(0);
}

void PostProcessing::createTargets(int windowWidth, int windowHeight) {
    window = {windowWidth, windowHeight};
    const glm::ivec2 small = effectTargetSize();
    // The scene is reduced to an eighth; the flare's ghosts wrap around the bright image, and
    // where they wrap its sampling reads far smaller levels. Everything else is read texel for
    // texel (the effect passes) or enlarged (the composition).
    createFramebuffer(targets_.sceneTarget, targets_.sceneDepthBuffer, targets_.sceneTexture, window.x, window.y,
                      Reduced::ThroughMipmaps);
    sceneTargetSize = window;
    createFramebuffer(targets_.smallTarget, targets_.smallDepthBuffer, targets_.downsampleTexture, small.x, small.y,
                      Reduced::Never);
    targets_.flareTexture = createRenderTexture(small.x, small.y, Reduced::Never);
    targets_.brightTexture = createRenderTexture(small.x, small.y, Reduced::ThroughMipmaps);
    targets_.blurTempTexture = createRenderTexture(small.x, small.y, Reduced::Never);
    targetMipmaps.create();
}

void PostProcessing::releaseTargets() {
    targetMipmaps.release();
    targets_ = RenderTargets{};
    sceneTargetSize = glm::ivec2(0);
}

void PostProcessing::createEffects(vessa::scene::MeshStores& stores) {
    programs_.quadShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\quadRender.frag");
    programs_.blurShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\BlurShaderNVidia.frag");
    programs_.scaleBiasShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\ScaleBiasShader.frag");
    programs_.lensFlareShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\lensflareShader.frag");

    programs_.screenQuad = makeQuad(*programs_.quadShader, targets_.sceneTexture, stores);
    programs_.scaleBiasQuad = makeQuad(*programs_.scaleBiasShader, targets_.downsampleTexture, stores);
    programs_.flareQuad = makeQuad(*programs_.blurShader, targets_.brightTexture, stores);

    programs_.blurDirectionLocation = glGetUniformLocation(programs_.blurShader->programHandle.id(), "direction");
    programs_.blurPixelSizeLocation = glGetUniformLocation(programs_.blurShader->programHandle.id(), "pixelSize");
    setBlurPixelSize();

    const GLuint lensFlare = programs_.lensFlareShader->programHandle.id();
    glUseProgram(lensFlare);
    glGetError();
    programs_.lensColorTexture = createLensColorTexture();
    glUniform1i(glGetUniformLocation(lensFlare, "colorTexture"), 0);
    glUniform1i(glGetUniformLocation(lensFlare, "uLensColor"), 1);
    glUseProgram(0);

    programs_.compositionShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\composition.frag");
    const GLuint composition = programs_.compositionShader->programHandle.id();
    glUseProgram(composition);
    glUniform1i(glGetUniformLocation(composition, "sceneTexture"), 0);
    glUniform1i(glGetUniformLocation(composition, "bloomTexture"), compositionBloomUnit);
    glUniform1i(glGetUniformLocation(composition, "flareTexture"), compositionFlareUnit);
    compositionBloomOnLocation = glGetUniformLocation(composition, "bloomOn");
    compositionFlareOnLocation = glGetUniformLocation(composition, "flareOn");
    glUseProgram(0);
}

void PostProcessing::releaseEffects() {
    programs_ = EffectPrograms{};
}

void PostProcessing::fitTargetsToWindow(int windowWidth, int windowHeight) {
    window = {windowWidth, windowHeight};
    if (!targets_.sceneTexture || window.x <= 0 || window.y <= 0 || sceneTargetSize == window) {
        return;
    }
    resizeRenderTexture(targets_.sceneTexture, window.x, window.y);
    sceneTargetSize = window;
    resizeDepthBuffer(targets_.sceneDepthBuffer, window.x, window.y);
    const glm::ivec2 small = effectTargetSize();
    for (const gl::TextureName* texture :
         {&targets_.downsampleTexture, &targets_.flareTexture, &targets_.brightTexture, &targets_.blurTempTexture}) {
        resizeRenderTexture(*texture, small.x, small.y);
    }
    resizeDepthBuffer(targets_.smallDepthBuffer, small.x, small.y);
    if (programs_.blurShader) {
        setBlurPixelSize();
    }
}

// The scene reduced to one eighth, into the small target, which stays bound. The reduction reads
// the scene's mipmaps, rebuilt first as deep as it reads them. Its quad covers the whole target,
// with no depth test and no blending, so the target needs no clear.
void PostProcessing::downSamplePass() {
    glDisable(GL_DEPTH_TEST);
    const glm::ivec2 small = effectTargetSize();
    targetMipmaps.build(targets_.sceneTexture.id(), window.x, window.y, *programs_.quadShader, *programs_.screenQuad,
                        RenderTargetMipmaps::deepestLevelRead(window.x, window.y, small.x, small.y));
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.smallTarget.id());
    smallViewport();
    glUseProgram(programs_.quadShader->programHandle.id());
    programs_.screenQuad->draw();
    glUseProgram(0);
}

// The bright parts of the reduced scene. The flare reads them smaller where its ghosts wrap
// around, so their mipmaps are rebuilt.
void PostProcessing::brightPass() {
    attachSmall(targets_.brightTexture.id());
    glUseProgram(programs_.scaleBiasShader->programHandle.id());
    programs_.scaleBiasQuad->drawWithTexture(targets_.downsampleTexture.id());
    const glm::ivec2 small = effectTargetSize();
    targetMipmaps.build(targets_.brightTexture.id(), small.x, small.y, *programs_.quadShader, *programs_.screenQuad);
    glBindFramebuffer(GL_FRAMEBUFFER, targets_.smallTarget.id());
    smallViewport();
    glUseProgram(0);
}

// The ghosts of the bright parts, coloured by the lens ramp on unit 1, then blurred.
void PostProcessing::lensFlarePass() {
    attachSmall(targets_.flareTexture.id());
    glUseProgram(programs_.lensFlareShader->programHandle.id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, programs_.lensColorTexture.id());
    programs_.flareQuad->drawWithTexture(targets_.brightTexture.id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    blur(targets_.flareTexture.id(), targets_.flareTexture.id());
}

// The scene with the effects added on top. One full-screen pass instead of the scene quad and
// two quads blended onto it: the same picture, two full-screen passes fewer. It covers every
// pixel of the window, so the window needs no clear first.
void PostProcessing::compositionPass(bool bloomOn, bool lensFlareOn) {
    glUseProgram(programs_.compositionShader->programHandle.id());
    glUniform1i(compositionBloomOnLocation, bloomOn ? 1 : 0);
    glUniform1i(compositionFlareOnLocation, lensFlareOn ? 1 : 0);
    bindForComposition(compositionBloomUnit, targets_.downsampleTexture.id());
    bindForComposition(compositionFlareUnit, targets_.flareTexture.id());
    glActiveTexture(GL_TEXTURE0);
    programs_.screenQuad->drawWithTexture(targets_.sceneTexture.id());
    unbindFromComposition(compositionBloomUnit);
    unbindFromComposition(compositionFlareUnit);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

void PostProcessing::run(int windowWidth, int windowHeight, bool bloomOn, bool lensFlareOn, const FramePasses& passes) {
    window = {windowWidth, windowHeight};
    downSamplePass();
    passes.finished(FramePasses::DownSample);
    brightPass();
    passes.finished(FramePasses::BrightPass);
    if (lensFlareOn) {
        lensFlarePass();
        passes.finished(FramePasses::LensFlare);
    }
    if (bloomOn) {
        blur(targets_.brightTexture.id(), targets_.downsampleTexture.id());
        passes.finished(FramePasses::Bloom);
    }
    // The small target back to its state between frames; the bloom image it holds stays as drawn.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets_.downsampleTexture.id(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    compositionPass(bloomOn, lensFlareOn);
    passes.finished(FramePasses::Composition);
}

} // namespace vessa::render
