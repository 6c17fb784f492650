// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "scene/Scene_Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class btRigidBody;
class Shader;
class Texture;

namespace vessa::scene {

// The vertices of every mesh drawn with one program, uploaded once as one buffer.
struct VertexStore {
    GLuint bufferHandle = 0;
    std::int32_t byteCount = 0;
    std::vector<unsigned char> vertexData;
    bool uploaded = false;
};

// A drawable object. Its geometry lives in the shared vertex store of its program;
// the mesh keeps, per sub-mesh, its vertex range, texture slot and material slot.
class Mesh : public Scene_Object {
public:
    Mesh(const glm::mat4& modelMatrix, Shader* shader);
    ~Mesh() override;

    void update(double deltaSeconds) override;
    void draw() override;

    bool loadModel(const char* path);
    bool addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture);
    void drawWithTexture(GLuint texture);

    static void uploadBuffers();
    static void releaseBuffers();
    // releaseBuffers, then deletes the vertex stores and the model textures and empties every
    // class-wide store: a second set-up in the same process starts from none.
    static void resetStores();

    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    glm::vec3 axisZ{0.0f, 0.0f, 1.0f};
    btRigidBody* rigidBody = nullptr; // not owning
    bool touched = false;
    bool geometryLoaded = false;
    int matColorLocation = -1;
    int matShininessLocation = -1;
    int useTextureLocation = -1;
    VertexStore* vertexStore = nullptr; // shared, not owning
    Shader* shader = nullptr;           // not owning
    std::vector<int> subMeshFirstVertex;
    std::vector<int> subMeshVertexCount;
    std::vector<int> subMeshTexture;
    std::vector<int> subMeshMaterial;
    int materialCount = 0;

    // Class-wide stores, created empty at start and emptied by resetStores at shutdown.
    static std::map<Shader*, VertexStore*> vertexStores;
    static std::map<Shader*, GLuint> vertexArrays;
    static std::vector<Texture*> textures;
    static std::vector<GLuint> textureNames;
    static std::vector<glm::vec3> materialColors;
    static std::vector<float> materialShininess;
};

} // namespace vessa::scene

// The path up to and including its last '\' or '/', or "" when it has neither.
std::string directoryOf(const std::string& path);
