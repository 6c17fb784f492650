// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vessa::assets {

// One vertex of a model, as the vertex store holds it.
struct ModelVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 normal{0.0f};
};

// What the game takes from a model file through Assimp, before anything goes to OpenGL: every
// sub-mesh's vertices and its triangles in drawing order with its material index (as the file
// gives it, so possibly out of range), and every material's diffuse texture, colour and shininess.
struct ImportedModel {
    struct SubMesh {
        unsigned materialIndex = 0;
        std::vector<ModelVertex> vertices;
        std::vector<std::uint32_t> corners; // three per triangle: indices into vertices

        const ModelVertex& corner(std::size_t i) const { return vertices[corners[i]]; }
    };
    struct Material {
        bool hasTexture = false;
        std::string texture; // as the file names it, relative to the model's directory
        glm::vec3 color{0.0f};
        float shininess = 0.0f;
    };
    std::vector<SubMesh> subMeshes;
    std::vector<Material> materials;
};

// Imports a model file with the game's import steps; false when Assimp cannot read it.
bool importModel(const std::string& nativePath, ImportedModel& model);
// importModel of a file's bytes; `extension` ("obj") stands in for the file name's, which
// decides the format as it does for a file. Other files the model names (material libraries)
// are read from disk, as for a model file in the working directory.
bool importModelBytes(const void* bytes, std::size_t size, const char* extension, ImportedModel& model);

} // namespace vessa::assets
