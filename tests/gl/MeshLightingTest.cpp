// SPDX-License-Identifier: GPL-3.0-or-later
// The mesh program's lighting as the renderer sets it: the fixed lights once, the ship's lamps and
// their switch every frame.
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

#include "app/GameState.h"
#include "assets/Shader.h"
#include "render/MeshLighting.h"
#include "scene/Light.h"
#include "scene/Movable_Mesh.h"
#include "scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace vessa::app;
using namespace vessa::assets;
using namespace vessa::render;

using vessa::scene::Light;
using vessa::scene::Movable_Mesh;

namespace quendra::test {
namespace {

class MeshLightingTest : public GlTest {
protected:
    void setUpWithContext() override {
        state.meshShader = std::make_unique<Shader>("data\\shaders\\vbo_vao.vert", "data\\shaders\\vbo_vao.frag");
        shader = state.meshShader.get();
        state.ship = std::make_unique<Movable_Mesh>(glm::mat4(1.0f), shader, *state.meshStores, &input);
    }
    void tearDownWithContext() override { state = GameState{}; }

    ScriptedInput input;
    Shader* shader = nullptr;
};

// How the scene is lit: a dim ambient term, a white point light far ahead and above, and two
// white lamps with a 15 degree cone, as the renderer hands them to the mesh program.
TEST_F(MeshLightingTest, TheProgramGetsTheAmbientThePointLightAndTheLampCones) {
    Light light(state.ship.get());
    glUseProgram(shader->programHandle.id());
    const MeshLighting lighting(*shader, light);
    struct Case {
        std::string name;
        glm::vec3 value; // a single float in x
        int size;
    };
    std::vector<Case> cases = {
        {"ambientlight", {0.1f, 0.1f, 0.1f}, 3},         {"lights[0].position", {-25.0f, 250.0f, -1000.0f}, 3},
        {"lights[0].lightColor", {1.0f, 1.0f, 1.0f}, 3}, {"lights[0].fConstantAtt", {1.0f, 0.0f, 0.0f}, 1},
        {"lights[0].fLinearAtt", {0.0f, 0.0f, 0.0f}, 1}, {"lights[0].fExpAtt", {0.0f, 0.0f, 0.0f}, 1}};
    for (const std::string lamp : {"spotLights[0]", "spotLights[1]"}) {
        cases.push_back({lamp + ".lightColor", {1.0f, 1.0f, 1.0f}, 3});
        cases.push_back({lamp + ".fConeAngle", {15.0f, 0.0f, 0.0f}, 1});
        cases.push_back({lamp + ".fConeCosine", {0.9659278f, 0.0f, 0.0f}, 1});
        cases.push_back({lamp + ".fLinearAtt", {0.09f, 0.0f, 0.0f}, 1});
    }
    const GLuint program = shader->programHandle.id();
    for (const Case& c : cases) {
        const GLint location = glGetUniformLocation(program, c.name.c_str());
        ASSERT_GE(location, 0) << c.name;
        GLfloat sent[3] = {};
        glGetUniformfv(program, location, sent);
        for (int i = 0; i < c.size; ++i) {
            EXPECT_NEAR(sent[i], c.value[i], 1e-6f) << c.name << " [" << i << "]";
        }
    }
}

// Each frame the lamps go where the ship's pose put them, and shine as the switch says.
TEST_F(MeshLightingTest, EachFrameTheLampsFollowTheShipAndTheSwitch) {
    Light light(state.ship.get());
    const GLuint program = shader->programHandle.id();
    glUseProgram(program);
    const MeshLighting lighting(*shader, light);
    GLint value = -1;
    glGetUniformiv(program, glGetUniformLocation(program, "spotLightsOn"), &value);
    EXPECT_EQ(value, 1) << "the lamps start on";
    state.ship->modelMatrix = vessa::scene::rotateDegrees(
        glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, 4.2f, -49.0f)), 90.0f, glm::vec3(0, 1, 0));
    light.update(0.0);
    for (bool on : {false, true, false}) {
        lighting.upload(light.lamps, on);
        glGetUniformiv(program, glGetUniformLocation(program, "spotLightsOn"), &value);
        EXPECT_EQ(value, on ? 1 : 0);
        for (int i = 0; i < 2; ++i) {
            const std::string lamp = "spotLights[" + std::to_string(i);
            GLfloat sent[3] = {};
            glGetUniformfv(program, glGetUniformLocation(program, (lamp + "].position").c_str()), sent);
            EXPECT_EQ(glm::vec3(sent[0], sent[1], sent[2]), light.lamps.positions[i]) << lamp;
            glGetUniformfv(program, glGetUniformLocation(program, (lamp + "].direction").c_str()), sent);
            EXPECT_EQ(glm::vec3(sent[0], sent[1], sent[2]), light.lamps.directions[i]) << lamp;
        }
    }
    glUseProgram(0);
}

} // namespace
} // namespace quendra::test
