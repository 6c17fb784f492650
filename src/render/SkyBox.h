// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"
#include "render/SkyFaceLayout.h"

#include <string>
#include <vector>

namespace vessa::assets {
class PictureQueue;
class Shader;
} // namespace vessa::assets

namespace vessa {

// One mesh of the sky model, with its vertex array and buffers.
struct SkyMesh {
    gl::VertexArrayName vao;
    gl::BufferName indexBuffer;
    gl::BufferName positionBuffer;
    int faceCount = 0;
};

// A cube-mapped sky made from six pictures of one directory below "data\".
class SkyBox {
public:
    // Now: the six pictures are uploaded in the constructor. OnFirstDraw: they decode on a
    // helper thread meanwhile and are uploaded ahead, a face at a time as each is ready
    // (uploadAheadOfDraw), or else by the first draw (for the skies that only the animation
    // shows, seconds into the game).
    enum class Load { Now, OnFirstDraw };
    // The sky-box program must be current: its cube-map unit is set here.
    // Its pictures decode through `pictures`, which must outlive the sky.
    SkyBox(const std::string& directory, assets::Shader* shader, assets::PictureQueue& pictures, Load when = Load::Now);
    // Queues a sky's six pictures for the helper threads, ahead of its construction: for the
    // first frame, or for later.
    static void prefetchPictures(assets::PictureQueue& pictures, const std::string& directory, bool forFirstFrame);
    // The filters and the wrapping of every sky's cube map, for the one bound on the active unit.
    static void sampleBoundCubeMap();
    // Leaves the depth test at GL_LESS and the culled faces at GL_BACK, as everything else is
    // drawn.
    virtual void draw();
    virtual ~SkyBox() = default;
    // Uploads the next face of a sky that waits for its first draw, if a helper has decoded it:
    // called between frames, so that the draw that first shows the sky neither waits nor
    // allocates. True when it uploaded a face.
    bool uploadAheadOfDraw();
    bool waitsForPictures() const { return nextFace < render::SkyFaceLayout::kFaces; }

    void loadCubeMap(const std::string& directory);
    void startCubeMap(const std::string& directory);
    void uploadNextFace();
    bool loadSkyModel(const std::string& path);

    gl::TextureName cubeTexture;
    // The faces' pictures, and how many are in the cube map; all six once it is whole.
    std::vector<std::string> facePaths;
    int nextFace = render::SkyFaceLayout::kFaces;
    render::SkyFaceLayout layout;
    assets::Shader* shader = nullptr; // not owning
    assets::PictureQueue& pictures;
    std::vector<SkyMesh> skyMeshes;
};

} // namespace vessa
