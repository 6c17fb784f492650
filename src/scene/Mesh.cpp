// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Mesh.h"

#include "assets/DataQueues.h"
#include "assets/ModelImport.h"
#include "assets/Shader.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>

using vessa::assets::ImportedModel;
using vessa::assets::ModelVertex;
using vessa::assets::PictureQueue;
using vessa::assets::Shader;
using vessa::platform::StartupClock;

namespace vessa::scene {

namespace {
// Packs model and quad geometry into the vertex store that meshes of one program share, and draws
// it back sub-mesh by sub-mesh. loadModel and addQuad append vertices and indices to the store and
// record the index range, texture slot and material slot in parallel arrays. The draw calls walk
// those arrays, so entry s of each must describe the same sub-mesh. Geometry has to be added
// before MeshStores::uploadBuffers runs, and drawing comes after it. No draw call selects a
// program: the mesh's own must already be current.
constexpr int kVertexBytes = VertexStore::kVertexBytes;
constexpr int kQuadVertices = 6;
// A material whose picture is (or merely ends in) white.png draws in its colour, as one without.
const char* const kUntexturedMarker = "white.png";
const glm::vec3 kQuadColor{0.5f, 0.5f, 0.5f};
// Normal given to the vertices of quads.
const glm::vec3 kMissingNormal{1.0f, 1.0f, 1.0f};

// Appends 32 bytes in the layout that pointAttributes reads: position at byte 0, uv at 12, normal
// at 20. byteCount must grow with the data, since nextVertex derives the next index from it.
void appendVertex(VertexStore& store, const glm::vec3& position, const glm::vec2& uv, const glm::vec3& normal) {
    const auto append = [&store](const void* bytes, size_t size) {
        const auto* begin = static_cast<const unsigned char*>(bytes);
        store.vertexData.insert(store.vertexData.end(), begin, begin + size);
    };
    append(&position, sizeof(float) * 3);
    append(&uv, sizeof(float) * 2);
    append(&normal, sizeof(float) * 3);
    store.byteCount += kVertexBytes;
}

// The picture of each material of a model, or "" for one drawn in its colour.
std::vector<std::string> picturePaths(const ImportedModel& model, const std::string& directory) {
    std::vector<std::string> paths(model.materials.size());
    for (size_t m = 0; m < paths.size(); ++m) {
        const ImportedModel::Material& material = model.materials[m];
        if (material.hasTexture) {
            const std::string picture = directory + material.texture;
            // The search covers the whole joined path, so the marker anywhere in it gives an empty
            // string, which loadModel maps to the untextured slot.
            paths[m] = picture.find(kUntexturedMarker) == std::string::npos ? picture : std::string();
        }
    }
    return paths;
}

// Where index `first` of the store's index buffer starts, as the draw calls take it.
const void* indexOffset(int first) {
    // With an index buffer bound, GL takes the start as a byte offset in pointer form: index 6
    // becomes byte 24.
    return reinterpret_cast<const void*>(static_cast<intptr_t>(first) * static_cast<intptr_t>(sizeof(std::uint32_t)));
}
} // namespace

Mesh::Mesh(const glm::mat4& modelMatrix, Shader* shader, MeshStores& meshStores)
    : Scene_Object(modelMatrix), stores(&meshStores), shader(shader) {
    if (!shader) {
        std::cout << " HEY NO SHADER ON MESH INITIALISATION SETTED" << std::endl;
    }
    // A null program gets a store as well, so vertexStore is set either way; uploadBuffers passes
    // that store over.
    vertexStore = &meshStores.storeOf(shader);
    geometryLoaded = false;
    materialCount = 0;
    touched = false;
}

// The mesh's vertices and indices stay in the shared store, which the mesh does not own.
Mesh::~Mesh() = default;

void Mesh::update(double) {}

namespace {
// The store's index of the next vertex appended.
std::uint32_t nextVertex(const VertexStore& store) {
    // Counts from byteCount because the upload empties vertexData. With 96 bytes appended, the
    // next vertex is number 3.
    return static_cast<std::uint32_t>(store.byteCount / kVertexBytes);
}

void appendIndex(VertexStore& store, std::uint32_t index) {
    store.indexData.push_back(index);
    ++store.indexCount;
}
} // namespace

// Appends the imported sub-meshes to the shared store, then turns the model's own material numbers
// into slots of the shared cache and table. If the model can't be taken, it returns false before
// the mesh or the store has changed.
bool Mesh::loadModel(const char* path) {
    StartupClock::Scope timed(StartupClock::Models);
    ImportedModel model;
    if (!stores->readAhead().models.take(path, model)) {
        std::cout << "Couldn't load model, Error Importing Asset" << std::endl;
        return false;
    }

    // Sub-meshes already on this mesh hold final slots. The last loop starts here so that it does
    // not read those as material numbers.
    const size_t firstNewSubMesh = subMeshTexture.size();
    for (const ImportedModel::SubMesh& subMesh : model.subMeshes) {
        // Both arrays hold the model's material number for now; the last loop replaces it with a
        // slot.
        subMeshTexture.push_back(static_cast<int>(subMesh.materialIndex));
        subMeshMaterial.push_back(static_cast<int>(subMesh.materialIndex));
        subMeshFirstIndex.push_back(vertexStore->indexCount);
        // Corners count from 0 within their sub-mesh, while the store's indices count across all
        // its meshes. With 10 vertices already stored, corner 2 becomes index 12.
        const std::uint32_t base = nextVertex(*vertexStore);
        for (const ModelVertex& vertex : subMesh.vertices) {
            appendVertex(*vertexStore, vertex.position, vertex.uv, vertex.normal);
            boundingRadius = std::max(boundingRadius, glm::length(vertex.position));
        }
        for (const std::uint32_t corner : subMesh.corners) {
            appendIndex(*vertexStore, base + corner);
        }
        subMeshIndexCount.push_back(static_cast<int>(subMesh.corners.size()));
    }

    TextureCache& textureCache = stores->textureSlots();
    MaterialTable& materialTable = stores->materials();
    const size_t materials = model.materials.size();
    materialCount = static_cast<int>(materials);
    std::vector<int> textureSlot(materials, 0);
    std::vector<int> materialSlot(materials, 0);
    const std::vector<std::string> pictures = picturePaths(model, platform::directoryOf(path));
    // The pictures this model adds decode on the helper threads while the first ones upload.
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
        // Untextured materials have no picture to decode, and pictures the cache already holds
        // need no second decoding.
        if (!picture->empty() && !textureCache.holdsPicture(*picture)) {
            stores->readAhead().pictures.prefetch(*picture, PictureQueue::Order::Soon,
                                                  PictureQueue::Preparation::WidenedWithMipmaps);
        }
    }
    for (size_t m = 0; m < materials; ++m) {
        textureSlot[m] = pictures[m].empty() ? textureCache.untexturedSlot() : textureCache.pictureSlot(pictures[m]);
        materialSlot[m] = materialTable.slotOf(model.materials[m].color, model.materials[m].shininess);
    }
    for (size_t s = firstNewSubMesh; s < subMeshTexture.size(); ++s) {
        const size_t local = static_cast<size_t>(subMeshTexture[s]);
        // A material number past the end of the model's list falls back to the untextured slot
        // and, below, to black with zero shininess.
        subMeshTexture[s] = local < textureSlot.size() ? textureSlot[local] : textureCache.untexturedSlot();
        subMeshMaterial[s] =
            local < materialSlot.size() ? materialSlot[local] : materialTable.slotOf(glm::vec3(0.0f), 0.0f);
    }
    geometryLoaded = true;
    return true;
}

// Adds one sub-mesh of two triangles that share no vertices, so positions must hold six entries,
// and texCoords too unless it is null, which gives every vertex (0, 0).
bool Mesh::addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture) {
    subMeshFirstIndex.push_back(vertexStore->indexCount);
    for (int i = 0; i < kQuadVertices; ++i) {
        // The index goes in before its vertex: nextVertex names the vertex about to be appended,
        // and appendVertex then moves that number on.
        appendIndex(*vertexStore, nextVertex(*vertexStore));
        appendVertex(*vertexStore, positions[i], texCoords ? texCoords[i] : glm::vec2(0.0f), kMissingNormal);
        boundingRadius = std::max(boundingRadius, glm::length(positions[i]));
    }
    subMeshIndexCount.push_back(kQuadVertices);
    materialCount += 1;

    subMeshTexture.push_back(stores->textureSlots().externalSlot(texture));
    subMeshMaterial.push_back(stores->materials().slotOf(kQuadColor, 0.0f));
    geometryLoaded = true;
    return true;
}

// glUniform writes to the current program, so the locations kept in the store fit only while this
// mesh's program is in use.
void Mesh::useMaterial(std::size_t s) const {
    const TextureCache::Slot& texture = stores->textureSlots().slot(subMeshTexture[s]);
    const Material& material = stores->materials()[subMeshMaterial[s]];
    glUniform1f(vertexStore->matShininessLocation, material.shininess);
    // Uniforms keep their value between draw calls, so useTexture is written in both branches;
    // otherwise a sub-mesh would inherit the choice of the one before it.
    if (!texture.textured) {
        glUniform3f(vertexStore->matColorLocation, material.color.r, material.color.g, material.color.b);
        glUniform1i(vertexStore->useTextureLocation, 0);
    } else {
        glUniform1i(vertexStore->useTextureLocation, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.name);
    }
}

void Mesh::bindVertexArray() const {
    glBindVertexArray(stores->vertexArrayOf(shader));
}

void Mesh::draw() const {
    bindVertexArray();
    if (!geometryLoaded || !shader) {
        return;
    }
    for (size_t s = 0; s < subMeshFirstIndex.size(); ++s) {
        useMaterial(s);
        // The stored indices already include their sub-mesh's base, so a start and a count are
        // enough and no base vertex is passed.
        glDrawElements(GL_TRIANGLES, subMeshIndexCount[s], GL_UNSIGNED_INT, indexOffset(subMeshFirstIndex[s]));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // With the vertex array unbound, a later index buffer binding can't alter it.
    glBindVertexArray(0);
}

// Copies the matrices into the program's instance buffer, then draws each sub-mesh count times.
// `instances` must hold at least count entries; a count of zero or less draws nothing.
void Mesh::drawInstances(const InstanceMatrices* instances, int count) const {
    InstanceArray* const found = stores->instanceArrayOf(shader);
    if (count <= 0 || !geometryLoaded || !shader || !found) {
        return;
    }
    InstanceArray& array = *found;
    const auto instanceCount = static_cast<std::size_t>(count);
    glBindBuffer(GL_ARRAY_BUFFER, array.buffer.id());
    // The buffer only grows, so a frame with no more instances than before allocates nothing.
    if (instanceCount > array.capacity) {
        // New storage keeps the same buffer name, so the pointers recorded in the vertex array
        // still hold. With room for 100, 120 instances come here and 40 take the other branch.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCount * sizeof(InstanceMatrices)), instances,
                     GL_STREAM_DRAW);
        array.capacity = instanceCount;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceCount * sizeof(InstanceMatrices)),
                        instances);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(array.vertexArray.id());
    glUniform1i(vertexStore->instancedLocation, 1);
    for (size_t s = 0; s < subMeshFirstIndex.size(); ++s) {
        useMaterial(s);
        glDrawElementsInstanced(GL_TRIANGLES, subMeshIndexCount[s], GL_UNSIGNED_INT, indexOffset(subMeshFirstIndex[s]),
                                count);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // The uniform stays set in the program, so it returns to 0 for the plain draws that follow.
    glUniform1i(vertexStore->instancedLocation, 0);
    glBindVertexArray(0);
}

// Draws every sub-mesh with the one given texture. It skips useMaterial, so the material uniforms,
// useTexture among them, keep whatever values the program last received.
void Mesh::drawWithTexture(GLuint texture) {
    bindVertexArray();
    if (!geometryLoaded || !shader) {
        return;
    }
    for (size_t s = 0; s < subMeshFirstIndex.size(); ++s) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, subMeshIndexCount[s], GL_UNSIGNED_INT, indexOffset(subMeshFirstIndex[s]));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindVertexArray(0);
}

} // namespace vessa::scene
