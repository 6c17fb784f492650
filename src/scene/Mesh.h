// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"
#include "scene/MaterialTable.h"
#include "scene/Scene_Object.h"
#include "scene/TextureCache.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class btRigidBody;
namespace vessa::assets {
class Shader;
}

namespace vessa::scene {

// The vertices of every mesh drawn with one program, uploaded once as one buffer, and the
// triangles drawn from them: three indices each into that buffer. A vertex that several triangles
// share is stored and shaded once.
struct VertexStore {
    gl::BufferName bufferHandle;
    std::int32_t byteCount = 0;
    std::vector<unsigned char> vertexData;
    gl::BufferName indexBufferHandle;
    std::int32_t indexCount = 0;
    std::vector<std::uint32_t> indexData;
    bool uploaded = false;
    // The material uniforms of the store's program, looked up as the store is uploaded.
    int matColorLocation = -1;
    int matShininessLocation = -1;
    int useTextureLocation = -1;
    int instancedLocation = -1;
};

// Where one instance of an instanced draw stands: its model matrix and its model-view-projection.
struct InstanceMatrices {
    glm::mat4 modelToWorld;
    glm::mat4 mvp;
};

// A program's vertex array for instanced draws: the vertex store's attributes plus, one set per
// instance, the matrices from `buffer`.
struct InstanceArray {
    gl::VertexArrayName vertexArray;
    gl::BufferName buffer;
    std::size_t capacity = 0; // instances the buffer has room for
};

// A drawable object. Its geometry lives in the shared vertex store of its program;
// the mesh keeps, per sub-mesh, its range of the store's indices, its slot in the texture cache
// and its entry in the material table.
class Mesh : public Scene_Object {
public:
    Mesh(const glm::mat4& modelMatrix, assets::Shader* shader);
    ~Mesh() override;

    void update(double deltaSeconds) override;
    void draw() const override;

    bool loadModel(const char* path);
    bool addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture);
    void drawWithTexture(GLuint texture);
    // Draws the mesh at every place in `instances` in one call per sub-mesh, as draw() with each
    // instance's matrices would. Needs a program that reads them (see uploadBuffers); draws
    // nothing with any other.
    void drawInstances(const InstanceMatrices* instances, int count) const;

    static void uploadBuffers();
    static void releaseBuffers();
    // releaseBuffers, then deletes the vertex stores and the model textures and empties every
    // class-wide store: a second set-up in the same process starts from none.
    static void resetStores();
    static const TextureCache& textureSlots() { return textureCache; }
    static const MaterialTable& materials() { return materialTable; }

    glm::vec3 axisX{1.0f, 0.0f, 0.0f};
    glm::vec3 axisY{0.0f, 1.0f, 0.0f};
    glm::vec3 axisZ{0.0f, 0.0f, 1.0f};
    btRigidBody* rigidBody = nullptr; // not owning
    bool touched = false;
    bool geometryLoaded = false;
    VertexStore* vertexStore = nullptr; // shared, not owning
    assets::Shader* shader = nullptr;           // not owning
    std::vector<int> subMeshFirstIndex;
    std::vector<int> subMeshIndexCount;
    std::vector<int> subMeshTexture;
    std::vector<int> subMeshMaterial;
    int materialCount = 0;
    // The farthest any vertex of the mesh lies from its own origin (before its model matrix).
    float boundingRadius = 0.0f;

    // Class-wide stores, created empty at start and emptied by resetStores at shutdown.
    static std::map<assets::Shader*, std::unique_ptr<VertexStore>> vertexStores;
    static std::map<assets::Shader*, gl::VertexArrayName> vertexArrays;
    // For the programs with the instance attributes "instanceModelToWorld" and "instanceMVP".
    static std::map<assets::Shader*, InstanceArray> instanceArrays;

private:
    static TextureCache textureCache;
    static MaterialTable materialTable;

    // Sets the material uniforms of sub-mesh s and binds its texture, if it has one.
    void useMaterial(std::size_t s) const;
    // Its program's vertex array, or none before the upload.
    void bindVertexArray() const;
};

} // namespace vessa::scene
