// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Mesh.h"
#include "assets/DataQueues.h"

#include "assets/Shader.h"
#include "assets/Texture.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

using namespace vessa::assets;

using namespace quendra::test;
using vessa::scene::Mesh;

namespace {

// Runs Mesh and MeshStores against a real GL context, from loading a model or adding a quad to the
// pixels drawn. Each test writes small OBJ, MTL and PNG files into a temporary directory, or
// passes in ready-made quads, then checks the index ranges, texture slots and materials that
// result. The fixture's meshes share one program and one set of stores, so ranges depend on the
// order of the calls. Geometry can be read back through cornerAt only until uploadBuffers empties
// the vectors; after that the tests judge by pixels.
struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec3 normal;
};

// The vertex at triangle corner `corner` of the store's data, still waiting for the upload.
Vertex cornerAt(const Mesh& mesh, int corner) {
    const std::uint32_t index = mesh.vertexStore->indexData.at(static_cast<size_t>(corner));
    float f[8];
    // A vertex is eight floats, 32 bytes, so index 5 starts at byte 160. Copying into a float
    // array avoids reading floats through a byte pointer.
    std::memcpy(f, mesh.vertexStore->vertexData.data() + static_cast<size_t>(index) * 32, sizeof f);
    return Vertex{{f[0], f[1], f[2]}, {f[3], f[4]}, {f[5], f[6], f[7]}};
}

// Two triangles covering the whole view in normalised device coordinates.
const glm::vec3 kScreen[6] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
// Runs parallel to kScreen: entry i belongs to corner i, with (0, 0) at the lower left and (1, 1)
// at the upper right.
const glm::vec2 kScreenUv[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};

class MeshTest : public GlTest {
protected:
    void setUpWithContext() override {
        shader = new Shader("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
    }
    void tearDownWithContext() override {
        // The stores are a member and would outlive this hook, so they are emptied here, before
        // the program their meshes were built with is deleted.
        stores.clear();
        delete shader;
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // model load reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name)) << text; }
    // Joins with a backslash, which gives another string than dir.file for the same file. The
    // texture test relies on that difference.
    std::string dataPath(const std::string& name) const { return dir.path.string() + "\\" + name; }
    // Looks the slot up in the fixture's stores, so it fits only meshes built on them; a slot
    // number from other stores would name something else here.
    const vessa::scene::TextureCache::Slot& textureOf(const Mesh& mesh, size_t subMesh) {
        return stores.textureSlots().slot(mesh.subMeshTexture[subMesh]);
    }

    // Lights the program with white ambient only, so a surface shows its own colour.
    void prepareFlatLighting() {
        const GLuint program = shader->programHandle.id();
        // glUniform calls act on the program in use, so it has to be bound before the values below
        // are set.
        glUseProgram(program);
        const glm::mat4 identity(1.0f);
        glUniformMatrix4fv(glGetUniformLocation(program, "MVP"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix4fv(glGetUniformLocation(program, "modelToWorldMatrix"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniform3f(glGetUniformLocation(program, "eyePos"), 0.0f, 0.0f, 1.0f);
        glUniform3f(glGetUniformLocation(program, "ambientlight"), 1.0f, 1.0f, 1.0f);
        // The quads drawn in one test all lie at z = 0. With the depth test on and GL_LESS, a
        // later one would fail against the first and its colour would never show.
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(0, 0, 800, 600);
    }

    Shader* shader = nullptr;
    // Must stay above the stores: members are built in this order and the stores are constructed
    // from the queues. Destruction runs in reverse, so the stores go first.
    vessa::assets::DataQueues queues;
    vessa::scene::MeshStores stores{queues};
    TempDir dir;
};

// Alpha is not compared. The tolerance also covers halves: a colour of 0.5 is 127.5 of 255, and
// the caller expects 128.
void expectColor(const Rgba& pixel, int r, int g, int b, const char* where) {
    SCOPED_TRACE(where);
    constexpr int kTolerance = 6; // the faint rim light and rounding
    EXPECT_NEAR(pixel.r, r, kTolerance);
    EXPECT_NEAR(pixel.g, g, kTolerance);
    EXPECT_NEAR(pixel.b, b, kTolerance);
}

} // namespace

TEST_F(MeshTest, MissingNormalsAndTexCoordsGetTheDefaults) {
    write("bare.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n");
    write("full.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0.25 0.75\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    Mesh bare(glm::mat4(1.0f), shader, stores);
    Mesh full(glm::mat4(1.0f), shader, stores);
    ASSERT_TRUE(bare.loadModel(dataPath("bare.obj").c_str()));
    ASSERT_TRUE(full.loadModel(dataPath("full.obj").c_str()));

    // The quad face becomes two triangles that share two of its four vertices.
    EXPECT_EQ(bare.subMeshFirstIndex, std::vector<int>{0});
    EXPECT_EQ(bare.subMeshIndexCount, std::vector<int>{6});
    EXPECT_EQ(full.subMeshFirstIndex, std::vector<int>{6}) << "the second model follows in the shared store";
    EXPECT_EQ(full.subMeshIndexCount, std::vector<int>{3});
    EXPECT_EQ(bare.vertexStore, full.vertexStore);
    // Four vertices of the square and three of the triangle, 32 bytes each: 224 bytes.
    EXPECT_EQ(bare.vertexStore->byteCount, 7 * 32);

    const glm::vec3 squareCorners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        const Vertex v = cornerAt(bare, i);
        // Only membership is checked, since the way the quad is split decides which corner comes
        // first.
        EXPECT_NE(std::find(std::begin(squareCorners), std::end(squareCorners), v.position), std::end(squareCorners));
        EXPECT_EQ(v.uv, glm::vec2(0.0f));
        EXPECT_EQ(v.normal, glm::vec3(1.0f));
    }
    // Corner 7 is the second of the full model, whose range starts at 6. Its position (1, 0, 0)
    // also occurs in the bare model, so it is the texture coordinate and normal that tell the two
    // apart.
    const Vertex v = cornerAt(full, 7);
    EXPECT_EQ(v.position, glm::vec3(1, 0, 0));
    EXPECT_NEAR(v.uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(v.uv.y, 0.75f, 1e-6f);
    EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
    EXPECT_TRUE(bare.geometryLoaded && full.geometryLoaded);
}

TEST_F(MeshTest, TexturesLoadOncePerPathStringAndMaterialsOncePerValue) {
    writeFile(dir.file("hull.png"), pngBytes(1, 1, 3, {10, 20, 30}));
    // Painted and Plain differ only in the picture. Nearly is off by about 1e-7 in blue, still a
    // different float from 0.6, and no snowwhite.png is ever written.
    write("m.mtl", "newmtl Painted\nKd 0.2 0.4 0.6\nNs 32\nmap_Kd hull.png\n"
                   "newmtl Plain\nKd 0.2 0.4 0.6\nNs 32\n"
                   "newmtl Nearly\nKd 0.2 0.4 0.6000001\nNs 32\n"
                   "newmtl Snow\nKd 0 1 0\nNs 8\nmap_Kd snowwhite.png\n");
    // One object per material, so sub-meshes 0 to 3 are Painted, Plain, Nearly and Snow in that
    // order.
    write("m.obj", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\n"
                   "o a\nusemtl Painted\nf 1 2 3\no b\nusemtl Plain\nf 1 2 3\n"
                   "o c\nusemtl Nearly\nf 1 2 3\no d\nusemtl Snow\nf 1 2 3\n");

    Mesh first(glm::mat4(1.0f), shader, stores);
    ASSERT_TRUE(first.loadModel(dataPath("m.obj").c_str()));
    // An assertion rather than an expectation, because the lines below index up to sub-mesh 3.
    ASSERT_EQ(first.subMeshTexture.size(), 4u);
    EXPECT_EQ(textureOf(first, 0).path, dataPath("hull.png")) << "the model's directory joined to the name";
    EXPECT_TRUE(textureOf(first, 0).textured);
    EXPECT_NE(textureOf(first, 0).name, 0u);
    // Without a picture, or with one whose name merely contains white.png, a sub-mesh shows its
    // colour: settled here, and no picture is loaded for it.
    for (size_t plain : {1u, 2u, 3u}) {
        EXPECT_FALSE(textureOf(first, plain).textured) << "sub-mesh " << plain;
        EXPECT_EQ(first.subMeshTexture[plain], first.subMeshTexture[1]) << "one slot for every untextured sub-mesh";
    }
    EXPECT_EQ(stores.textureSlots().pictureCount(), 1u);
    // Same colour and shininess share one entry, textured or not; a tiny difference does not.
    EXPECT_EQ(first.subMeshMaterial[0], first.subMeshMaterial[1]);
    EXPECT_NE(first.subMeshMaterial[1], first.subMeshMaterial[2]);
    const vessa::scene::Material& shared = stores.materials()[first.subMeshMaterial[0]];
    EXPECT_EQ(shared.color, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(shared.shininess, 32.0f);

    // Taken before the second load, which must find every slot and material already there and
    // leave both counts as they are.
    const size_t slotsAfterFirst = stores.textureSlots().size();
    const size_t materialsAfterFirst = stores.materials().size();
    Mesh again(glm::mat4(1.0f), shader, stores);
    ASSERT_TRUE(again.loadModel(dataPath("m.obj").c_str()));
    EXPECT_EQ(stores.textureSlots().size(), slotsAfterFirst);
    EXPECT_EQ(stores.textureSlots().pictureCount(), 1u) << "same path strings: nothing loaded twice";
    EXPECT_EQ(stores.materials().size(), materialsAfterFirst);
    EXPECT_EQ(again.subMeshTexture, first.subMeshTexture);
    EXPECT_EQ(again.subMeshMaterial, first.subMeshMaterial);

    // The same files reached through another spelling of the path are new registry keys.
    Mesh otherSpelling(glm::mat4(1.0f), shader, stores);
    ASSERT_TRUE(otherSpelling.loadModel(dir.file("m.obj").c_str()));
    // The picture's path keeps the spelling the model was loaded with, so hull.png is a second key
    // and the picture count rises to 2. The untextured slot has no path to differ in and stays
    // shared.
    EXPECT_EQ(textureOf(otherSpelling, 0).path, dir.file("hull.png"));
    EXPECT_NE(otherSpelling.subMeshTexture[0], first.subMeshTexture[0]);
    EXPECT_EQ(otherSpelling.subMeshTexture[1], first.subMeshTexture[1]);
    EXPECT_EQ(stores.textureSlots().pictureCount(), 2u);
}

TEST_F(MeshTest, MeshesOfOtherStoresShareNothingWithThese) {
    writeFile(dir.file("hull.png"), pngBytes(1, 1, 3, {10, 20, 30}));
    write("m.mtl", "newmtl Painted\nKd 0.2 0.4 0.6\nNs 32\nmap_Kd hull.png\n");
    write("m.obj", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 1 1 0\nusemtl Painted\nf 1 2 3\n");
    Mesh here(glm::mat4(1.0f), shader, stores);
    ASSERT_TRUE(here.loadModel(dataPath("m.obj").c_str()));

    // Built from the same queues and used with the same shader, so the stores are the only thing
    // that separates the two meshes.
    vessa::scene::MeshStores other(queues);
    Mesh there(glm::mat4(1.0f), shader, other);
    ASSERT_TRUE(there.loadModel(dataPath("m.obj").c_str()));
    EXPECT_NE(there.vertexStore, here.vertexStore) << "one program, but a vertex store per set of stores";
    EXPECT_EQ(there.subMeshFirstIndex, std::vector<int>{0});
    EXPECT_EQ(other.textureSlots().pictureCount(), 1u) << "the picture is loaded again for the other stores";
    EXPECT_NE(other.textureSlots().slot(there.subMeshTexture[0]).name,
              stores.textureSlots().slot(here.subMeshTexture[0]).name);
    const std::size_t materials = stores.materials().size();
    EXPECT_EQ(other.materials().size(), materials) << "each set has the model's materials of its own";

    // Ending one set leaves the other whole.
    other.clear();
    EXPECT_EQ(stores.textureSlots().pictureCount(), 1u);
    EXPECT_EQ(stores.materials().size(), materials);
    EXPECT_TRUE(stores.holdsVertexStores());
    EXPECT_EQ(here.vertexStore->indexCount, 3);
}

TEST_F(MeshTest, QuadsOfOneProgramShareItsBufferInCallOrder) {
    Mesh first(glm::mat4(1.0f), shader, stores);
    Mesh second(glm::mat4(1.0f), shader, stores);
    GLuint external = 0;
    glGenTextures(1, &external);
    // The six corners are stored as given, so corner 2 keeps the third texture coordinate, (1, 1).
    EXPECT_TRUE(first.addQuad(kScreen, kScreenUv, external));
    EXPECT_TRUE(second.addQuad(kScreen, nullptr, 0));
    EXPECT_EQ(first.subMeshFirstIndex, std::vector<int>{0});
    EXPECT_EQ(second.subMeshFirstIndex, std::vector<int>{6});
    EXPECT_EQ(first.subMeshIndexCount, std::vector<int>{6});
    EXPECT_EQ(first.materialCount, 1);
    EXPECT_EQ(cornerAt(first, 2).uv, glm::vec2(1, 1));
    // Corner 8 is the second quad's corner 2, since its range starts at 6. With coordinates passed
    // it would be (1, 1); null leaves zeros.
    EXPECT_EQ(cornerAt(second, 8).uv, glm::vec2(0, 0));
    EXPECT_EQ(cornerAt(second, 8).normal, glm::vec3(1.0f));

    // A texture the caller owns gets a slot once per name, and no texture of the cache's own.
    const vessa::scene::TextureCache::Slot& slot = stores.textureSlots().slot(first.subMeshTexture[0]);
    EXPECT_EQ(slot.name, external);
    EXPECT_TRUE(slot.textured);
    EXPECT_FALSE(stores.textureSlots().slot(second.subMeshTexture[0]).textured);
    Mesh third(glm::mat4(1.0f), shader, stores);
    third.addQuad(kScreen, kScreenUv, external);
    EXPECT_EQ(third.subMeshTexture[0], first.subMeshTexture[0]);
    EXPECT_EQ(stores.textureSlots().pictureCount(), 0u);
    GLuint next = 0;
    glGenTextures(1, &next);
    // Counts on the driver handing out names in rising order: a texture generated by any of the
    // calls above would have taken this one.
    EXPECT_EQ(next, external + 1) << "no GL texture was made in between";
    glDeleteTextures(1, &next);
    EXPECT_EQ(stores.materials()[first.subMeshMaterial[0]].color, glm::vec3(0.5f));
    // The test generated this name and so deletes it itself, after the last check that uses it.
    glDeleteTextures(1, &external);
}

TEST_F(MeshTest, DrawShowsMaterialColourOrTextureAfterTheUpload) {
    // 2 x 1 pictures: red | blue and yellow | cyan.
    writeFile(dir.file("lr.png"), pngBytes(2, 1, 3, {255, 0, 0, 0, 0, 255}));
    writeFile(dir.file("yc.png"), pngBytes(2, 1, 3, {255, 255, 0, 0, 255, 255}));
    Texture picture(dataPath("lr.png"), queues.pictures);
    Texture other(dataPath("yc.png"), queues.pictures);
    write("snow.mtl", "newmtl Snow\nKd 0 1 0\nmap_Kd snowwhite.png\n");
    write("snow.obj", "mtllib snow.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvn 0 0 1\n"
                      "usemtl Snow\nf 1//1 2//1 3//1 4//1\n");

    Mesh grey(glm::mat4(1.0f), shader, stores);
    Mesh textured(glm::mat4(1.0f), shader, stores);
    Mesh snow(glm::mat4(1.0f), shader, stores);
    grey.addQuad(kScreen, kScreenUv, 0);
    textured.addQuad(kScreen, kScreenUv, picture.textureHandle.id());
    snow.loadModel(dataPath("snow.obj").c_str());
    // Comes after all three meshes are filled, so one upload covers them all, and before the first
    // draw.
    stores.uploadBuffers();
    EXPECT_TRUE(grey.vertexStore->uploaded);
    EXPECT_TRUE(grey.vertexStore->vertexData.empty());
    EXPECT_TRUE(grey.vertexStore->indexData.empty());
    // Two quads of six vertices and a face of four make 16; each of the three contributes six
    // indices, 18 in all.
    EXPECT_EQ(grey.vertexStore->byteCount, 16 * 32) << "ranges stay valid after the upload";
    EXPECT_EQ(grey.vertexStore->indexCount, 18);

    prepareFlatLighting();
    grey.draw();
    expectColor(readPixel(400, 300), 128, 128, 128, "untextured quad in the quad grey");

    // A texture whose name merely contains white.png is not bound: the material colour shows.
    snow.draw();
    expectColor(readPixel(400, 300), 0, 255, 0, "snowwhite.png drawn in its colour");

    // Pixels at a quarter and three quarters of the width sit on the two texel centres.
    textured.draw();
    expectColor(readPixel(200, 300), 255, 0, 0, "left half of the picture");
    expectColor(readPixel(600, 300), 0, 0, 255, "right half of the picture");

    // The mesh's own picture is red and blue, so yellow and cyan can only come from the texture
    // passed in.
    textured.drawWithTexture(other.textureHandle.id());
    expectColor(readPixel(200, 300), 255, 255, 0, "drawWithTexture, left");
    expectColor(readPixel(600, 300), 0, 255, 255, "drawWithTexture, right");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshTest, FailedImportsAndMissingProgramsLeaveAMeshThatDrawsNothing) {
    // Capturing spans both the failed load and the construction without a program. The two
    // messages are compared as one string, so their order matters.
    testing::internal::CaptureStdout();
    Mesh failed(glm::mat4(1.0f), shader, stores);
    EXPECT_FALSE(failed.loadModel(dataPath("missing.obj").c_str()));
    Mesh orphan(glm::mat4(1.0f), nullptr, stores);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Couldn't load model, Error Importing Asset\n HEY NO SHADER ON MESH INITIALISATION SETTED\n");
    EXPECT_FALSE(failed.geometryLoaded);
    EXPECT_TRUE(failed.subMeshFirstIndex.empty());

    orphan.addQuad(kScreen, nullptr, 0);
    stores.uploadBuffers();
    // Clears the window to black under white ambient light, so a quad in its default grey would
    // read about 128 at the centre instead of 0.
    prepareFlatLighting();
    failed.draw();
    orphan.draw();
    expectColor(readPixel(400, 300), 0, 0, 0, "nothing drawn");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
