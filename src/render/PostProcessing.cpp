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

#include <glm/glm.hpp>

#include <algorithm>
#include <iostream>

using vessa::scene::Mesh;
using vessa::platform::StartupClock;
using vessa::assets::MipmapChain;
using vessa::assets::MipmapLevel;
using vessa::assets::Shader;

namespace vessa::render {

namespace {

// The effects run at one eighth of the window in each direction.
const int effectDivisor = 8;
const float effectScale = 0.125f;
const char* const lensColorPath = "data\\lenscolor.png";
const char* const quadVertexShader = "data\\shaders\\quadRender.vert";

const glm::vec3 quadPositions[6] = {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};
const glm::vec2 quadTexCoords[6] = {{0, 1}, {0, 0}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};

RenderTargets targets;
EffectPrograms programs;
// Builds the chains of the targets read smaller than they are; made with the targets.
RenderTargetMipmaps targetMipmaps;
// The window's size as the set-up or the frame last gave it: the targets follow it.
glm::ivec2 window(0);
// The scene target's size, kept here: OpenGL ES cannot be asked a texture's size.
glm::ivec2 sceneTargetSize(0);

// The composition reads the bloom and flare images on these units, the scene on unit 0.
const int compositionBloomUnit = 1;
const int compositionFlareUnit = 2;
GLint compositionBloomOnLocation = -1;
GLint compositionFlareOnLocation = -1;

void bindForComposition(int unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void unbindFromComposition(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::unique_ptr<Mesh> makeQuad(Shader& program, const gl::TextureName& texture) {
    auto quad = std::make_unique<Mesh>(glm::mat4(1.0f), &program);
    quad->addQuad(quadPositions, quadTexCoords, texture.id());
    return quad;
}

// Attaches a small texture to draw into. Every effect pass draws a quad over the whole of it with
// no depth test and no blending, so what it held before never shows: no pass clears it first.
void attachSmall(GLuint texture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void smallViewport() {
    glViewport(0, 0, window.x / effectDivisor, window.y / effectDivisor);
}

// One texel of the eighth-size targets, from the window size (not the truncated target
// size). A window without area has no texel; the uniform keeps its last value.
void setBlurPixelSize() {
    if (window.x <= 0 || window.y <= 0) {
        return;
    }
    const GLuint blur = programs.blurShader->programHandle.id();
    glUseProgram(blur);
    glUniform2f(programs.blurPixelSizeLocation,
                1.0f / (effectScale * static_cast<float>(window.x)),
                1.0f / (effectScale * static_cast<float>(window.y)));
    glUseProgram(0);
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

// The effect targets' size: an eighth of the window, but at least one texel, so a window
// narrower than 8 pixels still has complete targets.
glm::ivec2 effectTargetSize() {
    return {std::max(1, window.x / effectDivisor), std::max(1, window.y / effectDivisor)};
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

const RenderTargets& renderTargets() {
    return targets;
}

const EffectPrograms& effectPrograms() {
    return programs;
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

    int width = 0, height = 0, depth = 0;
    const unsigned char* pixels = vessa::helpers::TextureHelper::loadImage(lensColorPath, width, height, depth);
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
    vessa::helpers::TextureHelper::releaseImage(); // the texture has its own copy now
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

void blurTexture(GLuint source, GLuint destination) {
    // Separable blur: along x into the temporary texture, then along y into the
    // destination, so source and destination may be the same texture.
    attachSmall(targets.blurTempTexture.id());
    smallViewport();
    glUseProgram(programs.blurShader->programHandle.id());
    glUniform2f(programs.blurDirectionLocation, 1.0f, 0.0f);
    programs.screenQuad->drawWithTexture(source);

    attachSmall(destination);
    glUniform2f(programs.blurDirectionLocation, 0.0f, 1.0f);
    programs.screenQuad->drawWithTexture(targets.blurTempTexture.id());
    glUseProgram(0);
}

void createRenderTargets(int windowWidth, int windowHeight) {
    window = {windowWidth, windowHeight};
    const glm::ivec2 small = effectTargetSize();
    // The scene is reduced to an eighth; the flare's ghosts wrap around the bright image, and
    // where they wrap its sampling reads far smaller levels. Everything else is read texel for
    // texel (the effect passes) or enlarged (the composition).
    createFramebuffer(targets.sceneTarget, targets.sceneDepthBuffer, targets.sceneTexture, window.x, window.y,
                      Reduced::ThroughMipmaps);
    sceneTargetSize = window;
    createFramebuffer(targets.smallTarget, targets.smallDepthBuffer, targets.downsampleTexture, small.x, small.y,
                      Reduced::Never);
    targets.flareTexture = createRenderTexture(small.x, small.y, Reduced::Never);
    targets.brightTexture = createRenderTexture(small.x, small.y, Reduced::ThroughMipmaps);
    targets.blurTempTexture = createRenderTexture(small.x, small.y, Reduced::Never);
    targetMipmaps.create();
}

void releaseRenderTargets() {
    targetMipmaps.release();
    targets = RenderTargets{};
    sceneTargetSize = glm::ivec2(0);
}

void createPostProcessing() {
    programs.quadShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\quadRender.frag");
    programs.blurShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\BlurShaderNVidia.frag");
    programs.scaleBiasShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\ScaleBiasShader.frag");
    programs.lensFlareShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\lensflareShader.frag");

    programs.screenQuad = makeQuad(*programs.quadShader, targets.sceneTexture);
    programs.scaleBiasQuad = makeQuad(*programs.scaleBiasShader, targets.downsampleTexture);
    programs.flareQuad = makeQuad(*programs.blurShader, targets.brightTexture);

    programs.blurDirectionLocation = glGetUniformLocation(programs.blurShader->programHandle.id(), "direction");
    programs.blurPixelSizeLocation = glGetUniformLocation(programs.blurShader->programHandle.id(), "pixelSize");
    setBlurPixelSize();

    const GLuint lensFlare = programs.lensFlareShader->programHandle.id();
    glUseProgram(lensFlare);
    glGetError();
    programs.lensColorTexture = createLensColorTexture();
    glUniform1i(glGetUniformLocation(lensFlare, "colorTexture"), 0);
    glUniform1i(glGetUniformLocation(lensFlare, "uLensColor"), 1);
    glUseProgram(0);

    programs.compositionShader = std::make_unique<Shader>(quadVertexShader, "data\\shaders\\composition.frag");
    const GLuint composition = programs.compositionShader->programHandle.id();
    glUseProgram(composition);
    glUniform1i(glGetUniformLocation(composition, "sceneTexture"), 0);
    glUniform1i(glGetUniformLocation(composition, "bloomTexture"), compositionBloomUnit);
    glUniform1i(glGetUniformLocation(composition, "flareTexture"), compositionFlareUnit);
    compositionBloomOnLocation = glGetUniformLocation(composition, "bloomOn");
    compositionFlareOnLocation = glGetUniformLocation(composition, "flareOn");
    glUseProgram(0);
}

void releasePostProcessing() {
    programs = EffectPrograms{};
}

void fitRenderTargetsToWindow(int windowWidth, int windowHeight) {
    window = {windowWidth, windowHeight};
    if (!targets.sceneTexture || window.x <= 0 || window.y <= 0 || sceneTargetSize == window) {
        return;
    }
    resizeRenderTexture(targets.sceneTexture, window.x, window.y);
    sceneTargetSize = window;
    resizeDepthBuffer(targets.sceneDepthBuffer, window.x, window.y);
    const glm::ivec2 small = effectTargetSize();
    for (const gl::TextureName* texture :
         {&targets.downsampleTexture, &targets.flareTexture, &targets.brightTexture, &targets.blurTempTexture}) {
        resizeRenderTexture(*texture, small.x, small.y);
    }
    resizeDepthBuffer(targets.smallDepthBuffer, small.x, small.y);
    if (programs.blurShader) {
        setBlurPixelSize();
    }
}

namespace {

// The scene reduced to one eighth, into the small target, which stays bound. The reduction reads
// the scene's mipmaps, rebuilt first as deep as it reads them. Its quad covers the whole target,
// with no depth test and no blending, so the target needs no clear.
void downSamplePass() {
    glDisable(GL_DEPTH_TEST);
    const glm::ivec2 small = effectTargetSize();
    targetMipmaps.build(targets.sceneTexture.id(), window.x, window.y, *programs.quadShader, *programs.screenQuad,
                        RenderTargetMipmaps::deepestLevelRead(window.x, window.y, small.x, small.y));
    glBindFramebuffer(GL_FRAMEBUFFER, targets.smallTarget.id());
    smallViewport();
    glUseProgram(programs.quadShader->programHandle.id());
    programs.screenQuad->draw();
    glUseProgram(0);
    FramePasses::finished(FramePasses::DownSample);
}

// The bright parts of the reduced scene. The flare reads them smaller where its ghosts wrap
// around, so their mipmaps are rebuilt.
void brightPass() {
    attachSmall(targets.brightTexture.id());
    glUseProgram(programs.scaleBiasShader->programHandle.id());
    programs.scaleBiasQuad->drawWithTexture(targets.downsampleTexture.id());
    const glm::ivec2 small = effectTargetSize();
    targetMipmaps.build(targets.brightTexture.id(), small.x, small.y, *programs.quadShader, *programs.screenQuad);
    glBindFramebuffer(GL_FRAMEBUFFER, targets.smallTarget.id());
    smallViewport();
    glUseProgram(0);
    FramePasses::finished(FramePasses::BrightPass);
}

// The ghosts of the bright parts, coloured by the lens ramp on unit 1, then blurred.
void lensFlarePass() {
    attachSmall(targets.flareTexture.id());
    glUseProgram(programs.lensFlareShader->programHandle.id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, programs.lensColorTexture.id());
    programs.flareQuad->drawWithTexture(targets.brightTexture.id());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    blurTexture(targets.flareTexture.id(), targets.flareTexture.id());
    FramePasses::finished(FramePasses::LensFlare);
}

// The scene with the effects added on top. One full-screen pass instead of the scene quad and
// two quads blended onto it: the same picture, two full-screen passes fewer. It covers every
// pixel of the window, so the window needs no clear first.
void compositionPass(bool bloomOn, bool lensFlareOn) {
    glUseProgram(programs.compositionShader->programHandle.id());
    glUniform1i(compositionBloomOnLocation, bloomOn ? 1 : 0);
    glUniform1i(compositionFlareOnLocation, lensFlareOn ? 1 : 0);
    bindForComposition(compositionBloomUnit, targets.downsampleTexture.id());
    bindForComposition(compositionFlareUnit, targets.flareTexture.id());
    glActiveTexture(GL_TEXTURE0);
    programs.screenQuad->drawWithTexture(targets.sceneTexture.id());
    unbindFromComposition(compositionBloomUnit);
    unbindFromComposition(compositionFlareUnit);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
    FramePasses::finished(FramePasses::Composition);
}

} // namespace

void runPostProcessing(int windowWidth, int windowHeight, bool bloomOn, bool lensFlareOn) {
    window = {windowWidth, windowHeight};
    downSamplePass();
    brightPass();
    if (lensFlareOn) {
        lensFlarePass();
    }
    if (bloomOn) {
        blurTexture(targets.brightTexture.id(), targets.downsampleTexture.id());
        FramePasses::finished(FramePasses::Bloom);
    }
    // The small target back to its state between frames; the bloom image it holds stays as drawn.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targets.downsampleTexture.id(), 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    compositionPass(bloomOn, lensFlareOn);
}

} // namespace vessa::render
