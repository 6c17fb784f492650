// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Mesh.h"

#include "assets/ModelImport.h"
#include "assets/ModelQueue.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>

using vessa::platform::StartupClock;
using vessa::assets::ImportedModel;
using vessa::assets::ModelQueue;
using vessa::assets::PictureQueue;
using vessa::assets::Shader;
using vessa::assets::ModelVertex;

namespace vessa::scene {

std::map<Shader*, std::unique_ptr<VertexStore>> Mesh::vertexStores;
std::map<Shader*, gl::VertexArrayName> Mesh::vertexArrays;
std::map<Shader*, InstanceArray> Mesh::instanceArrays;
TextureCache Mesh::textureCache;
MaterialTable Mesh::materialTable;

namespace {
constexpr int kVertexBytes = 32;
constexpr int kTexCoordOffset = 12;
constexpr int kNormalOffset = 20;
constexpr int kQuadVertices = 6;
// A material whose picture is (or merely ends in) white.png draws in its colour, as one without.
const char* const kUntexturedMarker = "white.png";
const glm::vec3 kQuadColor{0.5f, 0.5f, 0.5f};
// Normal given to the vertices of quads.
const glm::vec3 kMissingNormal{1.0f, 1.0f, 1.0f};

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
            paths[m] = picture.find(kUntexturedMarker) == std::string::npos ? picture : std::string();
        }
    }
    return paths;
}

void enableAttribute(GLint location, int components, int offset, GLsizei stride = kVertexBytes) {
    if (location < 0) { // a program that does not read this attribute
        return;
    }
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
}

// Where index `first` of the store's index buffer starts, as the draw calls take it.
const void* indexOffset(int first) {
    return reinterpret_cast<const void*>(static_cast<intptr_t>(first) * static_cast<intptr_t>(sizeof(std::uint32_t)));
}

// The three vertex attributes of `program` from the store's buffer, and its indices, into the
// bound vertex array.
void pointVertexAttributes(GLuint program, const VertexStore& store) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, store.indexBufferHandle.id());
    glBindBuffer(GL_ARRAY_BUFFER, store.bufferHandle.id());
    enableAttribute(glGetAttribLocation(program, "vertexPositionModel"), 3, 0);
    enableAttribute(glGetAttribLocation(program, "uv"), 2, kTexCoordOffset);
    enableAttribute(glGetAttribLocation(program, "normalModel"), 3, kNormalOffset);
}

// A matrix attribute takes one location per column.
void enableMatrixAttribute(GLint location, std::size_t offset) {
    if (location < 0) {
        return;
    }
    constexpr int kColumns = 4;
    for (int column = 0; column < kColumns; ++column) {
        const auto at = static_cast<GLuint>(location + column);
        enableAttribute(static_cast<GLint>(at), kColumns,
                        static_cast<int>(offset + sizeof(glm::vec4) * static_cast<std::size_t>(column)),
                        sizeof(InstanceMatrices));
        glVertexAttribDivisor(at, 1);
    }
}

// For a program that reads per-instance matrices: a second vertex array with them.
void makeInstanceArray(Shader* program, const VertexStore& store) {
    const GLint model = glGetAttribLocation(program->programHandle.id(), "instanceModelToWorld");
    const GLint mvp = glGetAttribLocation(program->programHandle.id(), "instanceMVP");
    if (model < 0 || mvp < 0) {
        return;
    }
    InstanceArray& instances = Mesh::instanceArrays[program];
    instances.vertexArray = gl::VertexArrayName::make();
    instances.buffer = gl::BufferName::make();
    instances.capacity = 0;
    glBindVertexArray(instances.vertexArray.id());
    pointVertexAttributes(program->programHandle.id(), store);
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer.id());
    enableMatrixAttribute(model, offsetof(InstanceMatrices, modelToWorld));
    enableMatrixAttribute(mvp, offsetof(InstanceMatrices, mvp));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
} // namespace

Mesh::Mesh(const glm::mat4& modelMatrix, Shader* shader) : Scene_Object(modelMatrix), shader(shader) {
    if (!shader) {
        std::cout << " HEY NO SHADER ON MESH INITIALISATION SETTED" << std::endl;
    }
    auto found = vertexStores.find(shader);
    if (found == vertexStores.end()) {
        found = vertexStores.emplace(shader, std::make_unique<VertexStore>()).first;
    }
    vertexStore = found->second.get();
    geometryLoaded = false;
    materialCount = 0;
    touched = false;
}

Mesh::~Mesh() = default;

void Mesh::update(double) {}

namespace {
// The store's index of the next vertex appended.
std::uint32_t nextVertex(const VertexStore& store) {
    return static_cast<std::uint32_t>(store.byteCount / kVertexBytes);
}

void appendIndex(VertexStore& store, std::uint32_t index) {
    store.indexData.push_back(index);
    ++store.indexCount;
}
} // namespace

bool Mesh::loadModel(const char* path) {
    StartupClock::Scope timed(StartupClock::Models);
    ImportedModel model;
    if (!ModelQueue::take(path, model)) {
        std::cout << "Couldn't load model, Error Importing Asset" << std::endl;
        return false;
    }

    const size_t firstNewSubMesh = subMeshTexture.size();
    for (const ImportedModel::SubMesh& subMesh : model.subMeshes) {
        subMeshTexture.push_back(static_cast<int>(subMesh.materialIndex));
        subMeshMaterial.push_back(static_cast<int>(subMesh.materialIndex));
        subMeshFirstIndex.push_back(vertexStore->indexCount);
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

    const size_t materials = model.materials.size();
    materialCount = static_cast<int>(materials);
    std::vector<int> textureSlot(materials, 0);
    std::vector<int> materialSlot(materials, 0);
    const std::vector<std::string> pictures = picturePaths(model, platform::directoryOf(path));
    // The pictures this model adds decode on the helper threads while the first ones upload.
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
        if (!picture->empty() && !textureCache.holdsPicture(*picture)) {
            PictureQueue::prefetch(*picture, PictureQueue::Order::Soon, PictureQueue::Preparation::WidenedWithMipmaps);
        }
    }
    for (size_t m = 0; m < materials; ++m) {
        textureSlot[m] = pictures[m].empty() ? textureCache.untexturedSlot() : textureCache.pictureSlot(pictures[m]);
        materialSlot[m] = materialTable.slotOf(model.materials[m].color, model.materials[m].shininess);
    }
    for (size_t s = firstNewSubMesh; s < subMeshTexture.size(); ++s) {
        const size_t local = static_cast<size_t>(subMeshTexture[s]);
        subMeshTexture[s] = local < textureSlot.size() ? textureSlot[local] : textureCache.untexturedSlot();
        subMeshMaterial[s] =
            local < materialSlot.size() ? materialSlot[local] : materialTable.slotOf(glm::vec3(0.0f), 0.0f);
    }
    geometryLoaded = true;
    return true;
}

bool Mesh::addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture) {
    subMeshFirstIndex.push_back(vertexStore->indexCount);
    for (int i = 0; i < kQuadVertices; ++i) {
        appendIndex(*vertexStore, nextVertex(*vertexStore));
        appendVertex(*vertexStore, positions[i], texCoords ? texCoords[i] : glm::vec2(0.0f), kMissingNormal);
        boundingRadius = std::max(boundingRadius, glm::length(positions[i]));
    }
    subMeshIndexCount.push_back(kQuadVertices);
    materialCount += 1;

    subMeshTexture.push_back(textureCache.externalSlot(texture));
    subMeshMaterial.push_back(materialTable.slotOf(kQuadColor, 0.0f));
    geometryLoaded = true;
    return true;
}

void Mesh::useMaterial(std::size_t s) const {
    const TextureCache::Slot& texture = textureCache.slot(subMeshTexture[s]);
    const Material& material = materialTable[subMeshMaterial[s]];
    glUniform1f(vertexStore->matShininessLocation, material.shininess);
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
    const auto found = vertexArrays.find(shader);
    glBindVertexArray(found == vertexArrays.end() ? 0 : found->second.id());
}

void Mesh::draw() const {
    bindVertexArray();
    if (!geometryLoaded || !shader) {
        return;
    }
    for (size_t s = 0; s < subMeshFirstIndex.size(); ++s) {
        useMaterial(s);
        glDrawElements(GL_TRIANGLES, subMeshIndexCount[s], GL_UNSIGNED_INT, indexOffset(subMeshFirstIndex[s]));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glBindVertexArray(0);
}

void Mesh::drawInstances(const InstanceMatrices* instances, int count) const {
    const auto found = instanceArrays.find(shader);
    if (count <= 0 || !geometryLoaded || !shader || found == instanceArrays.end()) {
        return;
    }
    InstanceArray& array = found->second;
    const auto instanceCount = static_cast<std::size_t>(count);
    glBindBuffer(GL_ARRAY_BUFFER, array.buffer.id());
    // The buffer only grows, so a frame with no more instances than before allocates nothing.
    if (instanceCount > array.capacity) {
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
    glUniform1i(vertexStore->instancedLocation, 0);
    glBindVertexArray(0);
}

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

void Mesh::uploadBuffers() {
    for (auto& [program, store] : vertexStores) {
        if (!program) { // meshes made without a program cannot be drawn
            continue;
        }
        const GLuint id = program->programHandle.id();
        glUseProgram(id);
        if (!store->bufferHandle) {
            store->bufferHandle = gl::BufferName::make();
            store->indexBufferHandle = gl::BufferName::make();
        }
        store->matColorLocation = glGetUniformLocation(id, "matColor");
        store->matShininessLocation = glGetUniformLocation(id, "matShininess");
        store->useTextureLocation = glGetUniformLocation(id, "useTexture");
        store->instancedLocation = glGetUniformLocation(id, "instanced");
        glBindBuffer(GL_ARRAY_BUFFER, store->bufferHandle.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(store->vertexData.size()), store->vertexData.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, store->indexBufferHandle.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(store->indexData.size() * sizeof(std::uint32_t)),
                     store->indexData.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        store->uploaded = true;
        store->vertexData.clear();
        store->vertexData.shrink_to_fit();
        store->indexData.clear();
        store->indexData.shrink_to_fit();

        gl::VertexArrayName& vertexArray = vertexArrays[program];
        vertexArray = gl::VertexArrayName::make();
        glBindVertexArray(vertexArray.id());
        pointVertexAttributes(program->programHandle.id(), *store);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        makeInstanceArray(program, *store);
        glUseProgram(0);
    }
}

void Mesh::releaseBuffers() {
    for (auto& [program, store] : vertexStores) {
        store->bufferHandle.reset();
        store->indexBufferHandle.reset();
        store->uploaded = false;
        store->byteCount = 0; // a store whose buffers went starts over
        store->indexCount = 0;
        store->vertexData.clear();
        store->indexData.clear();
    }
    vertexArrays.clear();
    instanceArrays.clear();
}

void Mesh::resetStores() {
    releaseBuffers();
    vertexStores.clear();
    textureCache.clear();
    materialTable.clear();
}

} // namespace vessa::scene
