// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "scene/MeshStores.h"
#include "scene/Scene_Object.h"

#include <glm/glm.hpp>

#include <vector>

class btRigidBody;
namespace vessa::assets {
class Shader;
}

namespace vessa::scene {

// A drawable object. Its geometry lives in the vertex store of its program in the stores it is
// made in; the mesh keeps, per sub-mesh, its range of the store's indices, its slot in the
// stores' texture cache and its entry in their material table.
class Mesh : public Scene_Object {
public:
    Mesh(const glm::mat4& modelMatrix, assets::Shader* shader, MeshStores& stores);
    ~Mesh() override;

    void update(double deltaSeconds) override;
    void draw() const override;

    bool loadModel(const char* path);
    bool addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture);
    void drawWithTexture(GLuint texture);
    // Draws the mesh at every place in `instances` in one call per sub-mesh, as draw() with each
    // instance's matrices would. Needs a program that reads them (see MeshStores::uploadBuffers); draws
    // nothing with any other.
    void drawInstances(const InstanceMatrices* instances, int count) const;

    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    glm::vec3 axisZ{0.0f, 0.0f, 1.0f};
    btRigidBody* rigidBody = nullptr; // not owning
    bool touched = false;
    bool geometryLoaded = false;
    MeshStores* stores;                 // not owning
    VertexStore* vertexStore = nullptr; // shared, not owning
    assets::Shader* shader = nullptr;   // not owning
    std::vector<int> subMeshFirstIndex;
    std::vector<int> subMeshIndexCount;
    std::vector<int> subMeshTexture;
    std::vector<int> subMeshMaterial;
    int materialCount = 0;
    // The farthest any vertex of the mesh lies from its own origin (before its model matrix).
    float boundingRadius = 0.0f;

private:
    // Sets the material uniforms of sub-mesh s and binds its texture, if it has one.
    void useMaterial(std::size_t s) const;
    // Its program's vertex array, or none before the upload.
    void bindVertexArray() const;
};

} // namespace vessa::scene
