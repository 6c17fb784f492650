// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Mesh.h"

#include "assets/ModelImport.h"
#include "assets/ModelQueue.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "platform/DataPath.h"
#include "platform/StartupClock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iostream>

namespace vessa::scene {

std::map<Shader*, std::unique_ptr<VertexStore>> Mesh::vertexStores;
std::map<Shader*, gl::VertexArrayName> Mesh::vertexArrays;
std::map<Shader*, InstanceArray> Mesh::instanceArrays;
std::vector<std::unique_ptr<Texture>> Mesh::textures;
std::vector<GLuint> Mesh::textureNames;
std::vector<glm::vec3> Mesh::materialColors;
std::vector<float> Mesh::materialShininess;

namespace {
constexpr int kVertexBytes = 32;
constexpr int kTexCoordOffset = 12;
constexpr int kNormalOffset = 20;
constexpr size_t kTextureRegistryReserve = 50;
constexpr int kQuadVertices = 6;
// Texture key of every material without a diffuse texture; such sub-meshes draw in their colour.
const char* const kUntexturedKey = "data\\models\\white.png";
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

bool findTexture(const std::string& key) {
    for (const std::unique_ptr<Texture>& texture : Mesh::textures) {
        if (texture->getPath() == key) {
            return true;
        }
    }
    return false;
}

int findOrAddTexture(const std::string& key) {
    for (size_t i = 0; i < Mesh::textures.size(); ++i) {
        if (Mesh::textures[i]->getPath() == key) {
            return static_cast<int>(i);
        }
    }
    Mesh::textures.push_back(std::make_unique<Texture>(key));
    Mesh::textureNames.push_back(Mesh::textures.back()->textureHandle.id());
    return static_cast<int>(Mesh::textures.size() - 1);
}

int findOrAddMaterial(const glm::vec3& color, float shininess) {
    for (size_t i = 0; i < Mesh::materialColors.size(); ++i) {
        if (Mesh::materialColors[i] == color && Mesh::materialShininess[i] == shininess) {
            return static_cast<int>(i);
        }
    }
    Mesh::materialColors.push_back(color);
    Mesh::materialShininess.push_back(shininess);
    return static_cast<int>(Mesh::materialColors.size() - 1);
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
    if (shader) {
        matColorLocation = glGetUniformLocation(shader->programHandle.id(), "matColor");
        matShininessLocation = glGetUniformLocation(shader->programHandle.id(), "matShininess");
        useTextureLocation = glGetUniformLocation(shader->programHandle.id(), "useTexture");
        instancedLocation = glGetUniformLocation(shader->programHandle.id(), "instanced");
    }
    materialCount = 0;
    touched = false;
}

Mesh::~Mesh() = default;

void Mesh::update(double) {}

namespace {
void prepareStore(VertexStore& store) {
    if (!store.bufferHandle) {
        store.bufferHandle = gl::BufferName::make();
        store.indexBufferHandle = gl::BufferName::make();
        store.byteCount = 0;
        store.indexCount = 0;
        Mesh::textures.reserve(kTextureRegistryReserve);
    }
}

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
    prepareStore(*vertexStore);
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
    const std::string directory = directoryOf(path);
    std::vector<std::string> keys(materials, kUntexturedKey);
    for (size_t m = 0; m < materials; ++m) {
        if (model.materials[m].hasTexture) {
            keys[m] = directory + model.materials[m].texture;
        }
    }
    // The pictures this model adds decode on the helper threads while the first ones upload.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        if (!findTexture(*key)) {
            PictureQueue::prefetch(*key, PictureQueue::Order::Soon, PictureQueue::Preparation::WidenedWithMipmaps);
        }
    }
    for (size_t m = 0; m < materials; ++m) {
        textureSlot[m] = findOrAddTexture(keys[m]);
        materialSlot[m] = findOrAddMaterial(model.materials[m].color, model.materials[m].shininess);
    }
    for (size_t s = firstNewSubMesh; s < subMeshTexture.size(); ++s) {
        const size_t local = static_cast<size_t>(subMeshTexture[s]);
        subMeshTexture[s] = local < textureSlot.size() ? textureSlot[local] : findOrAddTexture(kUntexturedKey);
        subMeshMaterial[s] = local < materialSlot.size() ? materialSlot[local] : findOrAddMaterial(glm::vec3(0.0f), 0.0f);
    }
    geometryLoaded = true;
    return true;
}

bool Mesh::addQuad(const glm::vec3* positions, const glm::vec2* texCoords, GLuint texture) {
    prepareStore(*vertexStore);
    if (textureNames.capacity() < kTextureRegistryReserve) {
        textureNames.reserve(kTextureRegistryReserve);
    }
    subMeshFirstIndex.push_back(vertexStore->indexCount);
    for (int i = 0; i < kQuadVertices; ++i) {
        appendIndex(*vertexStore, nextVertex(*vertexStore));
        appendVertex(*vertexStore, positions[i], texCoords ? texCoords[i] : glm::vec2(0.0f), kMissingNormal);
        boundingRadius = std::max(boundingRadius, glm::length(positions[i]));
    }
    subMeshIndexCount.push_back(kQuadVertices);
    materialCount += 1;

    int textureSlot = -1;
    if (texture != 0) {
        for (size_t i = 0; i < textureNames.size(); ++i) {
            if (textureNames[i] == texture) {
                textureSlot = static_cast<int>(i);
                break;
            }
        }
        if (textureSlot < 0) {
            textures.push_back(std::make_unique<Texture>(""));
            textureNames.push_back(texture);
            textureSlot = static_cast<int>(textures.size() - 1);
        }
    } else {
        textureSlot = findOrAddTexture(kUntexturedKey);
    }
    subMeshTexture.push_back(textureSlot);
    subMeshMaterial.push_back(findOrAddMaterial(kQuadColor, 0.0f));
    geometryLoaded = true;
    return true;
}

void Mesh::useMaterial(std::size_t s) {
    const auto t = static_cast<size_t>(subMeshTexture[s]);
    const auto m = static_cast<size_t>(subMeshMaterial[s]);
    glUniform1f(matShininessLocation, materialShininess[m]);
    if (textures[t]->getPath().find(kUntexturedMarker) != std::string::npos) {
        const glm::vec3& color = materialColors[m];
        glUniform3f(matColorLocation, color.r, color.g, color.b);
        glUniform1i(useTextureLocation, 0);
    } else {
        glUniform1i(useTextureLocation, 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureNames[t]);
    }
}

void Mesh::bindVertexArray() const {
    const auto found = vertexArrays.find(shader);
    glBindVertexArray(found == vertexArrays.end() ? 0 : found->second.id());
}

void Mesh::draw() {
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

void Mesh::drawInstances(const InstanceMatrices* instances, int count) {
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
    glUniform1i(instancedLocation, 1);
    for (size_t s = 0; s < subMeshFirstIndex.size(); ++s) {
        useMaterial(s);
        glDrawElementsInstanced(GL_TRIANGLES, subMeshIndexCount[s], GL_UNSIGNED_INT, indexOffset(subMeshFirstIndex[s]),
                                count);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glUniform1i(instancedLocation, 0);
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
        glUseProgram(program->programHandle.id());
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
        store->vertexData.clear();
        store->indexData.clear();
    }
    vertexArrays.clear();
    instanceArrays.clear();
}

void Mesh::resetStores() {
    releaseBuffers();
    vertexStores.clear();
    textures.clear();
    textureNames.clear();
    materialColors.clear();
    materialShininess.clear();
}

} // namespace vessa::scene

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
