// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the renderer draws with: the meshes' stores, the mesh and sky programs and their uniform
// locations and lighting, the post-processing, the skies, the text renderer and the full-window
// pictures, and the frame's pass listener. The game's set-up makes them; drawing may load what
// waits for its first use.

#include "assets/DataQueues.h"
#include "render/FramePasses.h"
#include "render/PostProcessing.h"
#include "scene/MeshStores.h"

#include <memory>

namespace vessa::assets {
class Shader;
class Texture;
} // namespace vessa::assets
namespace vessa {
class SkyBox;
}

namespace vessa::render {

struct FrameScratch;
class MeshLighting;
class ScenePicture;
class TextRenderer;

// Its owner destroys it where the classes above are complete.
struct RenderResources {
    // With read-ahead queues of their own (as a test's resources), or with the program's.
    RenderResources();
    explicit RenderResources(std::unique_ptr<assets::DataQueues> queues);

    // The models and pictures read ahead. On the heap: the stores and the skies point to them.
    std::unique_ptr<assets::DataQueues> dataQueues;
    // Every mesh's geometry, pictures and materials. On the heap, made with the resources: the
    // meshes point to it, and that must survive a move of the resources.
    std::unique_ptr<vessa::scene::MeshStores> meshStores;

    std::unique_ptr<vessa::SkyBox> skyBox9;
    std::unique_ptr<vessa::SkyBox> skyBox10;
    std::unique_ptr<vessa::SkyBox> skyBox11;
    std::unique_ptr<TextRenderer> textRenderer;

    // Shader programs and uniform locations.
    std::unique_ptr<assets::Shader> meshShader;
    std::unique_ptr<assets::Shader> skyBoxShader;
    int mvpLocation = -1;
    int modelToWorldMatrixLocation = -1;
    int eyePosLocation = -1;
    int skyBoxMvpLocation = -1; // looked up at the first sky drawn
    std::unique_ptr<MeshLighting> meshLighting;
    // The off-screen targets and the bloom / lens-flare chain.
    PostProcessing postProcessing;

    // Full-screen pictures.
    std::unique_ptr<assets::Texture> gameOverTexture;
    std::unique_ptr<assets::Texture> helpTexture;
    std::unique_ptr<assets::Texture> narrowHelpTexture; // the help poster of windows narrower than 3:2
    std::unique_ptr<assets::Texture> infoTexture;
    // The last scene the window showed, which those pictures cover; made at the first frame.
    std::unique_ptr<ScenePicture> scenePicture;
    // What one frame leaves for the next; made at the first frame.
    std::unique_ptr<FrameScratch> frameScratch;
    // Where the frame loop and the renderer report the end of each part of a frame.
    FramePasses framePasses;
};

} // namespace vessa::render
