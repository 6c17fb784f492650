// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/MeshStores.h"

#include "assets/DataQueues.h"
#include "assets/Shader.h"

#include <cstddef>

namespace vessa::scene {

namespace {

// Keeps the geometry of all meshes grouped by program and turns it into GL buffers and vertex
// arrays. Meshes fill a store obtained from storeOf; uploadBuffers then sends each store up once,
// looks up its uniforms and records its layout in a vertex array, plus a second one if the program
// reads per-instance matrices. The draw calls fetch those arrays by program. The attribute helpers
// write into whichever vertex array is bound, so one must be bound before they run. releaseBuffers
// empties the stores for refilling, while clear destroys them.
void enableAttribute(GLint location, int components, int offset, GLsizei stride = VertexStore::kVertexBytes) {
    if (location < 0) { // a program that does not read this attribute
        return;
    }
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    // GL records the buffer bound to GL_ARRAY_BUFFER at this call along with the pointer, so the
    // right buffer must be bound first; unbinding it afterwards does no harm.
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
}

// The three vertex attributes of `program` from the store's buffer, and its indices, into the
// bound vertex array.
void pointVertexAttributes(GLuint program, const VertexStore& store) {
    MeshStores::pointAttributes(program, store.bufferHandle.id(), store.indexBufferHandle.id());
}

// A matrix attribute takes one location per column.
void enableMatrixAttribute(GLint location, std::size_t offset) {
    if (location < 0) {
        return;
    }
    constexpr int kColumns = 4;
    // Each column is a vec4 of 16 bytes. For mvp, which starts at byte 64, column 2 lies at 64 +
    // 32 = 96, and the stride of 128 leads to the next instance.
    for (int column = 0; column < kColumns; ++column) {
        const auto at = static_cast<GLuint>(location + column);
        enableAttribute(static_cast<GLint>(at), kColumns,
                        static_cast<int>(offset + sizeof(glm::vec4) * static_cast<std::size_t>(column)),
                        sizeof(InstanceMatrices));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(at, 1);
    }
}

} // namespace

MeshStores::MeshStores(assets::DataQueues& queues) : queues(queues), textureCache(queues.pictures) {}
MeshStores::~MeshStores() = default;

// Each store sits behind its own pointer, so the reference a mesh keeps stays good while other
// programs are added, until clear destroys the store.
VertexStore& MeshStores::storeOf(assets::Shader* program) {
    auto found = vertexStores.find(program);
    if (found == vertexStores.end()) {
        found = vertexStores.emplace(program, std::make_unique<VertexStore>()).first;
    }
    return *found->second;
}

GLuint MeshStores::vertexArrayOf(assets::Shader* program) const {
    // A lookup with find adds no entry for an unknown program, so holdsVertexArrays still tells
    // whether an upload has made one.
    const auto found = vertexArrays.find(program);
    return found == vertexArrays.end() ? 0 : found->second.id();
}

InstanceArray* MeshStores::instanceArrayOf(assets::Shader* program) {
    const auto found = instanceArrays.find(program);
    // The pointer leads into the map itself and is good until releaseBuffers empties it.
    return found == instanceArrays.end() ? nullptr : &found->second;
}

// For a program that reads per-instance matrices: a second vertex array with them.
void MeshStores::makeInstanceArray(assets::Shader* program, const VertexStore& store) {
    const GLint model = glGetAttribLocation(program->programHandle.id(), "instanceModelToWorld");
    const GLint mvp = glGetAttribLocation(program->programHandle.id(), "instanceMVP");
    // GL returns -1 for an attribute the program does not use. Both matrices are required; with
    // only one, the program gets no instance array and drawInstances draws nothing.
    if (model < 0 || mvp < 0) {
        return;
    }
    InstanceArray& instances = instanceArrays[program];
    instances.vertexArray = gl::VertexArrayName::make();
    instances.buffer = gl::BufferName::make();
    // The new buffer has no storage yet. Capacity 0 sends the first drawInstances to glBufferData,
    // which allocates it.
    instances.capacity = 0;
    glBindVertexArray(instances.vertexArray.id());
    // The same vertex and index buffers serve both vertex arrays, so the geometry is not copied.
    pointVertexAttributes(program->programHandle.id(), store);
    pointInstanceAttributes(program->programHandle.id(), instances.buffer.id());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshStores::pointAttributes(GLuint program, GLuint vertexBuffer, GLuint indexBuffer) {
    // The index buffer binding is part of the vertex array's state, so this line is what lets the
    // draw calls find their indices after binding only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    enableAttribute(glGetAttribLocation(program, "vertexPositionModel"), 3, 0);
    enableAttribute(glGetAttribLocation(program, "uv"), 2, VertexStore::kTexCoordOffset);
    enableAttribute(glGetAttribLocation(program, "normalModel"), 3, VertexStore::kNormalOffset);
}

void MeshStores::pointInstanceAttributes(GLuint program, GLuint instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    enableMatrixAttribute(glGetAttribLocation(program, "instanceModelToWorld"),
                          offsetof(InstanceMatrices, modelToWorld));
    enableMatrixAttribute(glGetAttribLocation(program, "instanceMVP"), offsetof(InstanceMatrices, mvp));
}

void MeshStores::uploadBuffers() {
    for (auto& [program, store] : vertexStores) {
        // Meshes made without a program cannot be drawn; a store goes up once, whole.
        if (!program || store->uploaded) {
            continue;
        }
        const GLuint id = program->programHandle.id();
        glUseProgram(id);
        // The handles are empty on the first upload and again after releaseBuffers has reset them.
        if (!store->bufferHandle) {
            store->bufferHandle = gl::BufferName::make();
            store->indexBufferHandle = gl::BufferName::make();
        }
        // A uniform the program lacks gives -1, and glUniform ignores that location, so the meshes
        // can set all four without checking.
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
        // The data now lives in the GL buffers, so the copies in memory are freed. byteCount and
        // indexCount keep their values.
        store->vertexData.clear();
        store->vertexData.shrink_to_fit();
        store->indexData.clear();
        store->indexData.shrink_to_fit();

        gl::VertexArrayName& vertexArray = vertexArrays[program];
        vertexArray = gl::VertexArrayName::make();
        glBindVertexArray(vertexArray.id());
        pointVertexAttributes(program->programHandle.id(), *store);
        // The vertex array is unbound before the index buffer; in the other order, the 0 would be
        // recorded in the array and its draws would lose their indices.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        makeInstanceArray(program, *store);
        glUseProgram(0);
    }
}

// The store objects survive, so the pointers held by meshes stay good, but index ranges recorded
// earlier no longer match the emptied stores.
void MeshStores::releaseBuffers() {
    for (auto& [program, store] : vertexStores) {
        store->bufferHandle.reset();
        store->indexBufferHandle.reset();
        // Lets uploadBuffers take the store again once it has been refilled.
        store->uploaded = false;
        store->byteCount = 0; // a store whose buffers went starts over
        store->indexCount = 0;
        store->vertexData.clear();
        store->indexData.clear();
    }
    vertexArrays.clear();
    instanceArrays.clear();
}

// Destroys the store objects too, so a mesh made before this call must not use its vertexStore
// pointer or its slots afterwards.
void MeshStores::clear() {
    releaseBuffers();
    vertexStores.clear();
    textureCache.clear();
    materialTable.clear();
}

} // namespace vessa::scene
