// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"
#include "render/RenderTargetMipmaps.h"

#include <glm/glm.hpp>

#include <memory>

namespace vessa::assets {
class Shader;
}
namespace vessa::scene {
class Mesh;
class MeshStores;
} // namespace vessa::scene

namespace vessa::render {

class FramePasses;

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

// Whether a render texture is ever read smaller than it is (through its mipmaps, rebuilt after
// each change), or only texel for texel and enlarged (no levels at all).
enum class Reduced { ThroughMipmaps, Never };
gl::TextureName createRenderTexture(int width, int height, Reduced reduced);
gl::TextureName createLensColorTexture();

// Off-screen targets and the bloom / lens-flare chain, all at one eighth of the window size.
// It owns them; the renderer's resources hold it, and the renderer and the tests read them
// through targets() and programs().
class PostProcessing {
public:
    PostProcessing();
    ~PostProcessing();
    PostProcessing(PostProcessing&&) noexcept;
    PostProcessing& operator=(PostProcessing&&) noexcept;

    const RenderTargets& targets() const { return targets_; }
    const EffectPrograms& programs() const { return programs_; }

    // Set-up steps 1-3 (targets and textures), run before the world is populated.
    void createTargets(int windowWidth, int windowHeight);
    // Deletes what createTargets made.
    void releaseTargets();
    // Set-up steps 4-7 (programs, quads, blur and flare uniforms), run after it. The quads are
    // meshes of `stores`, which outlive them.
    void createEffects(vessa::scene::MeshStores& stores);
    // Deletes what createEffects made (quads, programs, the lens ramp).
    void releaseEffects();
    // Gives the targets the window's size when it changed since they were made, so the picture
    // fills a resized window. Keeps every GL name.
    void fitTargetsToWindow(int windowWidth, int windowHeight);
    // The per-frame chain, entered with the scene target bound and the scene drawn; each pass
    // reports its end to `passes`.
    void run(int windowWidth, int windowHeight, bool bloomOn, bool lensFlareOn, const FramePasses& passes);
    // Separable blur of a small target's texture: along x into the temporary texture, then along
    // y into the destination, so source and destination may be the same texture.
    void blur(GLuint source, GLuint destination);

private:
    void smallViewport() const;
    glm::ivec2 effectTargetSize() const;
    void setBlurPixelSize();
    void downSamplePass();
    void brightPass();
    void lensFlarePass();
    void compositionPass(bool bloomOn, bool lensFlareOn);

    RenderTargets targets_;
    EffectPrograms programs_;
    // Builds the chains of the targets read smaller than they are; made with the targets.
    RenderTargetMipmaps targetMipmaps;
    // The window's size as the set-up or the frame last gave it: the targets follow it.
    glm::ivec2 window{0};
    // The scene target's size, kept here: OpenGL ES cannot be asked a texture's size.
    glm::ivec2 sceneTargetSize{0};
    GLint compositionBloomOnLocation = -1;
    GLint compositionFlareOnLocation = -1;
};

} // namespace vessa::render
