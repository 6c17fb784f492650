// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the renderer draws with: the mesh and sky programs and their uniform locations and
// lighting, the
// skies, the text renderer and the full-window pictures. The game's set-up makes them; drawing
// may load what waits for its first use.

#include <memory>

namespace vessa::assets {
class Shader;
class Texture;
}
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

    // Full-screen pictures.
    std::unique_ptr<assets::Texture> gameOverTexture;
    std::unique_ptr<assets::Texture> helpTexture;
    std::unique_ptr<assets::Texture> narrowHelpTexture; // the help poster of windows narrower than 3:2
    std::unique_ptr<assets::Texture> infoTexture;
    // The last scene the window showed, which those pictures cover; made at the first frame.
    std::unique_ptr<ScenePicture> scenePicture;
    // What one frame leaves for the next; made at the first frame.
    std::unique_ptr<FrameScratch> frameScratch;
};

} // namespace vessa::render
