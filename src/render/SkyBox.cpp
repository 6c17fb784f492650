// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SkyBox.h"

#include "assets/ModelFileSystem.h"
#include "assets/PictureQueue.h"
#include "assets/Shader.h"
#include "assets/TextureHelper.h"
#include "platform/DataPath.h"
#include "platform/PictureUpload.h"
#include "platform/StartupClock.h"
#include "render/SkyFaceLayout.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstdint>
#include <iostream>
#include <utility>

using vessa::assets::ModelFileSystem;
using vessa::assets::PictureQueue;
using vessa::assets::Shader;
using vessa::platform::StartupClock;
using vessa::render::SkyFaceLayout;
using vessa::render::SkyFaceUpload;

namespace vessa {

namespace {
// Builds a cube-mapped sky from six face pictures and a cube model, and draws it with the viewer
// inside. The constructor queues the pictures for decoding, then either uploads them all or only
// notes their paths, and loads the model in both cases. From there nextFace carries the progress:
// startCubeMap sets it to 0, uploadNextFace moves it on by one, and at kFaces the cube map is
// whole. uploadAheadOfDraw and draw both continue from it, so faces uploaded between frames are
// not uploaded again.
const char* const skyModelPath = "data\\models\\cube.obj";
// Triangulation splits larger polygons, so loadSkyModel can take three indices from a face without
// losing part of it.
const unsigned int importFlags =
    aiProcess_CalcTangentSpace | aiProcess_JoinIdenticalVertices | aiProcess_Triangulate | aiProcess_SortByPType;

// Face pictures in cube-map order. The sky sets are painted with "bottom" as the view up (+Y)
// and "top" as the view down (-Y).
const char* const faceNames[SkyFaceLayout::kFaces] = {"\\right", "\\left", "\\bottom", "\\top", "\\front", "\\back"};

// Directory "sky" and face 2 give "data\sky\bottom.png". Prefetching and uploading both build
// their paths here, so a picture is asked for under the name it was queued with.
std::string facePath(const std::string& directory, int face) {
    return "data\\" + directory + faceNames[face] + ".png";
}
} // namespace

SkyBox::SkyBox(const std::string& directory, Shader* shader, PictureQueue& pictures, Load when)
    : shader(shader), pictures(pictures) {
    StartupClock::Scope timed(StartupClock::SkyBoxes);
    if (shader) {
        glUniform1i(glGetUniformLocation(shader->programHandle.id(), "cubeMap"), 0);
    }
    // The helper threads decode the faces while this thread uploads them one by one.
    prefetchPictures(pictures, directory, when == Load::Now);
    if (when == Load::Now) {
        loadCubeMap(directory);
    } else {
        startCubeMap(directory);
    }
    loadSkyModel(skyModelPath);
}

void SkyBox::prefetchPictures(PictureQueue& pictures, const std::string& directory, bool forFirstFrame) {
    for (int i = 0; i < SkyFaceLayout::kFaces; ++i) {
        // Widened to 32 bits, the faces upload several times faster.
        pictures.prefetch(facePath(directory, i),
                          forFirstFrame ? PictureQueue::Order::Next : PictureQueue::Order::Later,
                          PictureQueue::Preparation::Widened);
    }
}

void SkyBox::loadCubeMap(const std::string& directory) {
    startCubeMap(directory);
    while (waitsForPictures()) {
        uploadNextFace();
    }
}

void SkyBox::startCubeMap(const std::string& directory) {
    // A second load keeps the texture name and replaces its faces.
    if (!cubeTexture) {
        cubeTexture = gl::TextureName::make();
    }
    // Without this, a second load would append its paths after the old six, and indices 0 to 5
    // would still name the old pictures.
    facePaths.clear();
    for (int i = 0; i < SkyFaceLayout::kFaces; ++i) {
        facePaths.push_back(facePath(directory, i));
    }
    nextFace = 0;
    // The layout counts faces itself, so it restarts together with nextFace; the new first face
    // then chooses the stored format again.
    layout = SkyFaceLayout{};
}

// Waits for the face's picture if no helper has readied it yet.
void SkyBox::uploadNextFace() {
    const helpers::TextureHelper::DecodedImage image =
        pictures.takePrepared(facePaths[static_cast<std::size_t>(nextFace)], PictureQueue::Preparation::Widened).image;
    const SkyFaceUpload face = layout.next(image);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeTexture.id());
    // The decoder pads rows to 4 bytes, which is OpenGL's default unpack alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    vessa::platform::texImage2D(face.target, 0, face.internalFormat, face.width, face.height, face.pixelFormat,
                                face.pixels);
    if (++nextFace == SkyFaceLayout::kFaces) {
        sampleBoundCubeMap();
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

void SkyBox::sampleBoundCubeMap() {
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

bool SkyBox::uploadAheadOfDraw() {
    if (!waitsForPictures() || !pictures.ready(facePaths[static_cast<std::size_t>(nextFace)])) {
        return false;
    }
    uploadNextFace();
    return true;
}

bool SkyBox::loadSkyModel(const std::string& path) {
    const GLint positionLocation = shader ? glGetAttribLocation(shader->programHandle.id(), "vertexPositionModel") : -1;

    Assimp::Importer importer;
    // Its material library is checked before Assimp reads it, as for every model of the game.
    importer.SetIOHandler(new ModelFileSystem()); // the importer owns it
    // The importer owns the scene and frees it on return, so everything draw needs is copied into
    // OpenGL buffers below.
    const aiScene* scene = importer.ReadFile(platform::nativePath(path), importFlags);
    if (!scene) {
        std::cout << "Couldn't load model, Error Importing Asset" << std::endl;
        return false;
    }
    for (unsigned int m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        std::vector<std::uint32_t> indices;
        indices.reserve(mesh->mNumFaces * 3u);
        // Counts only the faces kept, so that draw's 3 * faceCount equals the number of indices
        // stored: 12 triangles make 36.
        int faceCount = 0;
        for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
            const aiFace& face = mesh->mFaces[f];
            // Points and lines are sorted into meshes of their own; only triangles are drawn.
            if (face.mNumIndices < 3) {
                continue;
            }
            indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
            ++faceCount;
        }

        SkyMesh sky;
        sky.faceCount = faceCount;
        sky.vao = gl::VertexArrayName::make();
        // Bound before the index buffer, because the vertex array records that binding and draw
        // relies on it.
        glBindVertexArray(sky.vao.id());
        sky.indexBuffer = gl::BufferName::make();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky.indexBuffer.id());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        if (mesh->mVertices && mesh->mNumVertices > 0) {
            sky.positionBuffer = gl::BufferName::make();
            glBindBuffer(GL_ARRAY_BUFFER, sky.positionBuffer.id());
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->mNumVertices * sizeof(aiVector3D)),
                         mesh->mVertices, GL_STATIC_DRAW);
            if (positionLocation >= 0) {
                glEnableVertexAttribArray(static_cast<GLuint>(positionLocation));
                glVertexAttribPointer(static_cast<GLuint>(positionLocation), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
            }
        }
        // Released before the index buffer is unbound; the other way round, the vertex array would
        // lose its indices.
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        skyMeshes.push_back(std::move(sky));
    }
    return true;
}

void SkyBox::draw() {
    while (waitsForPictures()) {
        uploadNextFace();
    }
    // We are inside the cube, and it lies exactly on the far plane.
    glCullFace(GL_FRONT);
    glDepthFunc(GL_LEQUAL);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeTexture.id());
    for (const SkyMesh& sky : skyMeshes) {
        glBindVertexArray(sky.vao.id());
        glDrawElements(GL_TRIANGLES, 3 * sky.faceCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    }

    // Back to what everything else is drawn with (OpenGL's own start), set rather than read
    // back: asking the driver for its state can wait for it.
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
}

} // namespace vessa
