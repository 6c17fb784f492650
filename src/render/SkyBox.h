#pragma once
#include "platform/Gl.h"

#include <string>
#include <vector>

class Shader;

namespace vessa {

struct SkyMesh {
    GLuint vao = 0;
    int faceCount = 0;
};

// A cube-mapped sky made from six pictures of one directory below "data\".
class SkyBox {
public:
    explicit SkyBox(const std::string& directory);
    virtual void draw();
    virtual ~SkyBox();

    void loadCubeMap(const std::string& directory);
    bool loadSkyModel(const std::string& path);

    GLuint cubeTexture = 0;
    Shader* shader = nullptr; // not owning
    std::vector<SkyMesh> skyMeshes;
};

} // namespace vessa
