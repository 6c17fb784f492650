// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

#include <memory>

namespace vessa::assets {
class Shader;
}
namespace vessa::scene {
class Mesh;
}

namespace vessa::render {

// Off-screen targets and the bloom / lens-flare chain, all at one eighth of the window size.
// This module owns them; the renderer and the tests read them through the two views below.

// The window-size target the scene is drawn into, and the eighth-size ones of the effects.
struct RenderTargets {
    gl::FramebufferName sceneTarget;
    gl::RenderbufferName sceneDepthBuffer;
    gl::TextureName sceneTexture;
    gl::FramebufferName smallTarget;
    gl::RenderbufferName smallDepthBuffer;
    gl::TextureName downsampleTexture;
    gl::TextureName flareTexture;
    gl::TextureName brightTexture;
    gl::TextureName blurTempTexture;
};

// The effects' programs, the lens colour ramp and the full-screen quads they draw with.
struct EffectPrograms {
    std::unique_ptr<assets::Shader> quadShader;
    std::unique_ptr<assets::Shader> blurShader;
    std::unique_ptr<assets::Shader> scaleBiasShader;
    std::unique_ptr<assets::Shader> lensFlareShader;
    std::unique_ptr<assets::Shader> compositionShader; // the scene and its effects added in one pass
    int blurDirectionLocation = -1;
    int blurPixelSizeLocation = -1; // set again whenever the window changes size
    gl::TextureName lensColorTexture;
    std::unique_ptr<vessa::scene::Mesh> screenQuad;
    std::unique_ptr<vessa::scene::Mesh> scaleBiasQuad;
    std::unique_ptr<vessa::scene::Mesh> flareQuad;

    EffectPrograms();
    ~EffectPrograms();
    EffectPrograms(EffectPrograms&&) noexcept;
    EffectPrograms& operator=(EffectPrograms&&) noexcept;
};

const RenderTargets& renderTargets();
const EffectPrograms& effectPrograms();

// Whether a render texture is ever read smaller than it is (through its mipmaps, rebuilt after
// each change), or only texel for texel and enlarged (no levels at all).
enum class Reduced { ThroughMipmaps, Never };
gl::TextureName createRenderTexture(int width, int height, Reduced reduced);
gl::TextureName createLensColorTexture();
void blurTexture(GLuint source, GLuint destination);

// Set-up steps 1-3 (targets and textures), run before the world is populated.
void createRenderTargets(int windowWidth, int windowHeight);
// Deletes what createRenderTargets made.
void releaseRenderTargets();
// Set-up steps 4-7 (programs, quads, blur and flare uniforms), run after it.
void createPostProcessing();
// Deletes what createPostProcessing made (quads, programs, the lens ramp).
void releasePostProcessing();
// Gives the targets the window's size when it changed since they were made, so the picture
// fills a resized window. Keeps every GL name.
void fitRenderTargetsToWindow(int windowWidth, int windowHeight);
// The per-frame chain, entered with the scene target bound and the scene drawn.
void runPostProcessing(int windowWidth, int windowHeight, bool bloomOn, bool lensFlareOn);

} // namespace vessa::render
