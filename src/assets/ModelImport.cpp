// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ModelImport.h"

#include "assets/ModelFileSystem.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace vessa::assets {

namespace {
// Turns a model file, or a file's bytes, into plain vertices, triangle corners and materials that
// no longer depend on Assimp. Both entry points give an importer a ModelFileSystem, run it with
// the same flags and pass the scene to read(), which copies meshes first and then materials. The
// scene belongs to the importer, a local of the entry point, so everything has to be copied before
// that function returns. Sub-meshes and materials keep the scene's order, which is what lets a
// sub-mesh's materialIndex point into the materials.
constexpr unsigned kImportFlags =
    aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType;
// Normal given to vertices of models that have none.
const glm::vec3 kMissingNormal{1.0f, 1.0f, 1.0f};

void readMeshes(const aiScene& scene, ImportedModel& model) {
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        ImportedModel::SubMesh& subMesh = model.subMeshes.emplace_back();
        subMesh.materialIndex = mesh->mMaterialIndex;
        // Without a first set of texture coordinates the vertices keep the (0, 0) that ModelVertex
        // starts with.
        const bool hasUv = mesh->HasTextureCoords(0) && mesh->mNumVertices > 0;
        const bool hasNormals = mesh->HasNormals() && mesh->mNumVertices > 0;
        subMesh.vertices.resize(mesh->mNumVertices);
        for (unsigned k = 0; k < mesh->mNumVertices; ++k) {
            ModelVertex& vertex = subMesh.vertices[k];
            const aiVector3D& p = mesh->mVertices[k];
            vertex.position = glm::vec3(p.x, p.y, p.z);
            if (hasUv) {
                vertex.uv = glm::vec2(mesh->mTextureCoords[0][k].x, mesh->mTextureCoords[0][k].y);
            }
            vertex.normal = kMissingNormal;
            if (hasNormals) {
                vertex.normal = glm::vec3(mesh->mNormals[k].x, mesh->mNormals[k].y, mesh->mNormals[k].z);
            }
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            if (face.mNumIndices < 3) { // points and lines have no surface to draw
                continue;
            }
            // A damaged file may name vertices the mesh does not have.
            if (face.mIndices[0] >= mesh->mNumVertices || face.mIndices[1] >= mesh->mNumVertices ||
                face.mIndices[2] >= mesh->mNumVertices) {
                continue;
            }
            // Corners are added only as whole triples that passed the check, so their count stays
            // a multiple of three and corner() stays inside vertices. With 4 vertices, a face 0,
            // 2, 4 is dropped whole because 4 >= 4.
            subMesh.corners.insert(subMesh.corners.end(), face.mIndices, face.mIndices + 3);
        }
    }
}

void readMaterials(const aiScene& scene, ImportedModel& model) {
    for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
        const aiMaterial* source = scene.mMaterials[m];
        ImportedModel::Material& material = model.materials.emplace_back();
        aiString texturePath;
        if (aiGetMaterialTexture(source, aiTextureType_DIFFUSE, 0, &texturePath) == AI_SUCCESS) {
            material.hasTexture = true;
            material.texture = texturePath.C_Str();
        }
        aiColor4D diffuse(0.0f, 0.0f, 0.0f, 0.0f);
        // The results of this call and the shininess one are not looked at: a key the material
        // lacks leaves the value set beforehand, black here and 0 for shininess.
        aiGetMaterialColor(source, AI_MATKEY_COLOR_DIFFUSE, &diffuse);
        material.color = glm::vec3(diffuse.r, diffuse.g, diffuse.b);
        aiGetMaterialFloatArray(source, AI_MATKEY_SHININESS, &material.shininess, nullptr);
    }
}

bool read(const aiScene* scene, ImportedModel& model) {
    // Cleared before the scene is looked at, so a failed import leaves an empty model rather than
    // the caller's previous one.
    model = ImportedModel{};
    if (!scene) {
        return false;
    }
    readMeshes(*scene, model);
    readMaterials(*scene, model);
    return true;
}
} // namespace

bool importModel(const std::string& nativePath, ImportedModel& model) {
    Assimp::Importer importer;
    importer.SetIOHandler(new ModelFileSystem()); // the importer owns it
    return read(importer.ReadFile(nativePath, kImportFlags), model);
}

bool importModelBytes(const void* bytes, std::size_t size, const char* extension, ImportedModel& model) {
    // With null bytes the file system would not treat the name as in memory and would look for it
    // on disk.
    if (!bytes || size == 0) {
        model = ImportedModel{};
        return false;
    }
    Assimp::Importer importer;
    auto* files = new ModelFileSystem(extension, bytes, size);
    importer.SetIOHandler(files);
    return read(importer.ReadFile(files->memoryFile(), kImportFlags), model);
}

} // namespace vessa::assets
