// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/DataQueues.h"
#include "assets/Shader.h"
#include "assets/Texture.h"
#include "scene/Mesh.h"
#include "support/GlContext.h"
#include "support/TempDir.h"
#include "support/TinyPng.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace vessa::assets;

using namespace quendra::test;
using vessa::scene::Mesh;

namespace {

// Gives each test a freshly built mesh program, already in use, and a temporary directory for the
// small OBJ, MTL and PNG files it writes and loads through the game's own mesh code. The fixture
// owns the shader through a raw pointer and deletes it in the teardown.
class MeshShaderTest : public GlTest {
protected:
    void setUpWithContext() override {
        shader = new Shader("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        program = shader->programHandle.id();
        glUseProgram(program);
    }
    // The meshes are locals of the test body, so they are gone by now and nothing still uses the
    // stores or the shader they were given.
    void tearDownWithContext() override {
        stores.clear();
        delete shader;
    }
    // Gives -1 for a name that is not an active uniform, and glUniform calls silently ignore -1. A
    // misspelt name would thus set nothing and raise no GL error.
    GLint uniform(const char* name) const { return glGetUniformLocation(program, name); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // model is loaded from it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name)) << text; }
    // Joined with a backslash, the way the shader paths above are written.
    std::string dataPath(const std::string& name) const { return dir.path.string() + "\\" + name; }

    Shader* shader = nullptr;
    // Has to stay above the stores: members are built in the order of declaration, and the stores
    // are constructed from the queues.
    vessa::assets::DataQueues queues;
    vessa::scene::MeshStores stores{queues};
    GLuint program = 0;
    TempDir dir;
};

} // namespace

// A location of -1 would also mean that the linker dropped a name the shader declares but does not
// use, so this checks that each name has an effect.
TEST_F(MeshShaderTest, OffersEveryInterfaceNameTheGameSets) {
    for (const char* name : {"vertexPositionModel", "uv", "normalModel"}) {
        EXPECT_GE(glGetAttribLocation(program, name), 0) << name;
    }
    std::vector<std::string> uniforms = {"MVP",          "modelToWorldMatrix", "eyePos",       "matColor",
                                         "matShininess", "useTexture",         "ambientlight", "spotLightsOn"};
    for (const char* member : {"position", "lightColor", "fConstantAtt", "fLinearAtt", "fExpAtt"}) {
        uniforms.push_back(std::string("lights[0].") + member);
    }
    for (int i = 0; i < 2; ++i) {
        // The closing bracket is part of the member text, so index 1 gives names such as
        // spotLights[1].position.
        for (const char* member :
             {"].position", "].lightColor", "].direction", "].fConeAngle", "].fConeCosine", "].fLinearAtt"}) {
            uniforms.push_back("spotLights[" + std::to_string(i) + member);
        }
    }
    for (const std::string& name : uniforms) {
        EXPECT_GE(uniform(name.c_str()), 0) << name;
    }
    EXPECT_EQ(glGetFragDataLocation(program, "fragColor"), 0);
}

TEST_F(MeshShaderTest, LampsLightWhatIsAheadOfTheShipInsideTheirCone) {
    // A white wall at distance 5 ahead (+Z) and one 5 behind, each facing the lamp at the origin.
    write("w.mtl", "newmtl White\nKd 1 1 1\nNs 0\n");
    write("ahead.obj", "mtllib w.mtl\nv -50 -50 5\nv 50 -50 5\nv 50 50 5\nv -50 50 5\nvn 0 0 -1\n"
                       "usemtl White\nf 1//1 2//1 3//1 4//1\n");
    write("behind.obj", "mtllib w.mtl\nv -50 -50 -5\nv 50 -50 -5\nv 50 50 -5\nv -50 50 -5\nvn 0 0 1\n"
                        "usemtl White\nf 1//1 2//1 3//1 4//1\n");
    Mesh ahead(glm::mat4(1.0f), shader, stores);
    Mesh behind(glm::mat4(1.0f), shader, stores);
    ahead.loadModel(dataPath("ahead.obj").c_str());
    behind.loadModel(dataPath("behind.obj").c_str());
    stores.uploadBuffers();

    // The glUniform calls write to the program in use, so it is bound again after the loading and
    // uploading.
    glUseProgram(program);
    // With no ambient term and a black point light, the brightness read below can come only from
    // the lamps.
    glUniform3f(uniform("ambientlight"), 0, 0, 0);
    glUniform3f(uniform("lights[0].lightColor"), 0, 0, 0);
    glUniform1f(uniform("lights[0].fConstantAtt"), 1);
    glUniform1i(uniform("spotLightsOn"), 1);
    const float coneDegrees = 15.0f;
    for (int i = 0; i < 2; ++i) {
        const std::string s = "spotLights[" + std::to_string(i);
        glUniform3f(uniform((s + "].position").c_str()), 0, 0, 0);
        glUniform3f(uniform((s + "].lightColor").c_str()), 1, 1, 1);
        // As the light sends it: the ship's local -Z, while the lamps shine along +Z.
        glUniform3f(uniform((s + "].direction").c_str()), 0, 0, -1);
        glUniform1f(uniform((s + "].fConeAngle").c_str()), coneDegrees);
        // The angle and its cosine are separate uniforms and have to agree, so both are derived
        // from coneDegrees: cos 15 degrees is about 0.966.
        glUniform1f(uniform((s + "].fConeCosine").c_str()), std::cos(glm::radians(coneDegrees)));
        glUniform1f(uniform((s + "].fLinearAtt").c_str()), 0.09f);
    }
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, 800, 600);

    // Draws one wall as seen from the origin, where the lamps are too. The model matrix goes into
    // both MVP and modelToWorldMatrix, so moving a wall changes its distance for the lighting as
    // well as its place in the picture.
    const auto look = [&](const glm::vec3& toward, Mesh& wall, const glm::mat4& model = glm::mat4(1.0f)) {
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), toward, glm::vec3(0, 1, 0));
        const glm::mat4 mvp = projection * view * model;
        glUniformMatrix4fv(uniform("MVP"), 1, GL_FALSE, glm::value_ptr(mvp));
        glUniformMatrix4fv(uniform("modelToWorldMatrix"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform3f(uniform("eyePos"), 0, 0, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        wall.draw();
    };

    look(glm::vec3(0, 0, 1), ahead);
    const int lit = readPixel(400, 300).r;
    EXPECT_GT(lit, 120) << "two lamps at distance 5";
    // This pixel looks about 43 degrees off the axis. The wall still covers it, some 3.8 units
    // across and 2.8 down at distance 5, so dark means an unlit wall and not a missed one.
    EXPECT_LT(readPixel(5, 5).r, 10) << "a corner of the view lies outside the 15 degree cone";

    // The lamps fade with distance: at 20, each gives 1 / (1 + 0.09 * 20) of its light.
    const glm::mat4 farther = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, 15.0f));
    look(glm::vec3(0, 0, 1), ahead, farther);
    // 1 + 0.09 * 20 is 2.8, so two lamps give 2 / 2.8 of 255, about 182. One lamp alone would give
    // about 91, and no fading 255.
    EXPECT_NEAR(readPixel(400, 300).r, 255.0f * 2.0f / 2.8f, 3.0f) << "two lamps at distance 20";

    // Only the camera turns; the lamp direction stays. The wall's normal faces the lamps, so it is
    // dark because of where it stands, not because it is turned away.
    look(glm::vec3(0, 0, -1), behind);
    EXPECT_LT(readPixel(400, 300).r, 10) << "nothing behind the ship is lit";

    glUniform1i(uniform("spotLightsOn"), 0);
    // The same wall and view as the first picture, so the switch alone makes the difference.
    look(glm::vec3(0, 0, 1), ahead);
    EXPECT_LT(readPixel(400, 300).r, 10) << "switched off";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshShaderTest, TexturedSurfacesKeepThePictureAlpha) {
    // The windshield picture is mostly transparent; its alpha must reach the blending.
    writeFile(dir.file("glass.png"), pngBytes(1, 1, 4, {200, 220, 255, 77}));
    write("g.mtl", "newmtl Glass\nKd 1 1 1\nmap_Kd glass.png\n");
    // The four corners share one texture coordinate, which is enough for a picture of a single
    // pixel.
    write("g.obj", "mtllib g.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvn 0 0 1\n"
                   "usemtl Glass\nf 1/1/1 2/1/1 3/1/1 4/1/1\n");
    Mesh glass(glm::mat4(1.0f), shader, stores);
    glass.loadModel(dataPath("g.obj").c_str());
    stores.uploadBuffers();

    glUseProgram(program);
    const glm::mat4 identity(1.0f);
    // With an identity MVP the corners at -1 and 1 are the corners of the viewport, so the square
    // fills it.
    glUniformMatrix4fv(uniform("MVP"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(uniform("modelToWorldMatrix"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniform3f(uniform("eyePos"), 0, 0, 1);
    glUniform3f(uniform("ambientlight"), 1, 1, 1);
    glDisable(GL_DEPTH_TEST);
    // With blending on, the alpha read back could be a mix with the background's. The clear alpha
    // of 1 reads as 255, so 77 can come only from the picture.
    glDisable(GL_BLEND);
    glViewport(0, 0, 800, 600);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glass.draw();
    const Rgba pixel = readPixel(400, 300);
    EXPECT_NEAR(pixel.a, 77, 2);
    EXPECT_NEAR(pixel.r, 200, 6);
    EXPECT_NEAR(pixel.b, 255, 6);
}
