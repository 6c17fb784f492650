// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"

#include <string>
#include <vector>

class Shader;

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
    // helper thread meanwhile and are uploaded by the first draw (for the skies that only
    // the animation shows, seconds into the game).
    enum class Load { Now, OnFirstDraw };
    // The sky-box program must be current: its cube-map unit is set here.
    SkyBox(const std::string& directory, Shader* shader, Load when = Load::Now);
    // Queues a sky's six pictures for the helper threads, ahead of its construction: for the
    // first frame, or for later.
    static void prefetchPictures(const std::string& directory, bool forFirstFrame);
    virtual void draw();
    virtual ~SkyBox() = default;

    void loadCubeMap(const std::string& directory);
    bool loadSkyModel(const std::string& path);

    gl::TextureName cubeTexture;
    std::string pendingDirectory; // set while the pictures wait for the first draw
    Shader* shader = nullptr; // not owning
    std::vector<SkyMesh> skyMeshes;
};

} // namespace vessa
