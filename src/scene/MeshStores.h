// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Gl.h"
#include "platform/GlName.h"
#include "scene/MaterialTable.h"
#include "scene/TextureCache.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vessa::assets {
class Shader;
struct DataQueues;
} // namespace vessa::assets

namespace vessa::scene {

// The vertices of every mesh drawn with one program, uploaded once as one buffer, and the
// triangles drawn from them: three indices each into that buffer. A vertex that several triangles
// share is stored and shaded once.
struct VertexStore {
    // A vertex: its position, its picture coordinates and its normal, as floats.
    static constexpr int kVertexBytes = 32;
    static constexpr int kTexCoordOffset = 12;
    static constexpr int kNormalOffset = 20;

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

// What the meshes of one game share: per program a vertex store and its vertex arrays; the
// texture cache, which loads each picture path once; and the material table, each colour and
// shininess once. The renderer's resources hold it; every mesh is made in it and keeps a pointer
// to it, so it stays where it is made (neither copied nor moved).
class MeshStores {
public:
    // Its models and pictures come through `queues`, which must outlive the stores.
    explicit MeshStores(assets::DataQueues& queues);
    ~MeshStores();
    MeshStores(const MeshStores&) = delete;
    MeshStores& operator=(const MeshStores&) = delete;

    // The vertex store of `program`, made empty the first time a mesh of it asks.
    VertexStore& storeOf(assets::Shader* program);
    // Uploads every store not uploaded yet and makes its vertex arrays: after it, its meshes may
    // add no more geometry.
    void uploadBuffers();
    // Point the bound vertex array at a vertex buffer (and an index buffer) laid out as every
    // store's, and at a buffer of InstanceMatrices: how the game's geometry is read, for
    // stand-in geometry that must be read the same way.
    static void pointAttributes(GLuint program, GLuint vertexBuffer, GLuint indexBuffer);
    static void pointInstanceAttributes(GLuint program, GLuint instanceBuffer);
    // Deletes the buffers and vertex arrays; the stores start over empty.
    void releaseBuffers();
    // releaseBuffers, then deletes the vertex stores and the model textures and empties the
    // cache and the table: a second set-up with the same stores starts from none.
    void clear();

    // The vertex array of `program`'s store, or 0 before the upload.
    GLuint vertexArrayOf(assets::Shader* program) const;
    // The instanced-draw array of `program`, for the programs with the instance attributes
    // "instanceModelToWorld" and "instanceMVP"; null for the others and before the upload.
    InstanceArray* instanceArrayOf(assets::Shader* program);
    bool holdsVertexStores() const { return !vertexStores.empty(); }
    bool holdsVertexArrays() const { return !vertexArrays.empty(); }

    TextureCache& textureSlots() { return textureCache; }
    const TextureCache& textureSlots() const { return textureCache; }
    assets::DataQueues& readAhead() { return queues; }
    MaterialTable& materials() { return materialTable; }
    const MaterialTable& materials() const { return materialTable; }

private:
    void makeInstanceArray(assets::Shader* program, const VertexStore& store);

    assets::DataQueues& queues;
    std::map<assets::Shader*, std::unique_ptr<VertexStore>> vertexStores;
    std::map<assets::Shader*, gl::VertexArrayName> vertexArrays;
    std::map<assets::Shader*, InstanceArray> instanceArrays;
    TextureCache textureCache;
    MaterialTable materialTable;
};

} // namespace vessa::scene
