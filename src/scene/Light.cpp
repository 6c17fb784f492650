// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Light.h"

#include "assets/Shader.h"
#include "scene/Movable_Mesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <string>

namespace vessa::scene {

namespace {
const glm::vec3 kAmbient{0.1f, 0.1f, 0.1f};
// The sun-like point light, far above and ahead of the start.
const glm::vec3 kPointLightPosition{-25.0f, 250.0f, -1000.0f};
// The two lamps in the ship's frame, before they are shifted sideways.
const glm::vec4 kLampMounts[2] = {{5.63f, -0.15f, 0.5f, 1.0f}, {0.94f, -0.15f, 0.5f, 1.0f}};
// How far the lamps sit towards the ship's -X from their mounts.
constexpr float kLampSideShift = 3.3f;
// The point the lamps aim at lies this far along the ship's -Z.
constexpr float kAimDistance = 75.0f;
constexpr float kConeAngle = 15.0f;
constexpr float kConeHalfAngleRadians = 0.26179168f;
constexpr float kSpotLinearAttenuation = 0.09f;

GLint location(const Shader* shader, const std::string& name) {
    return glGetUniformLocation(shader->programHandle.id(), name.c_str());
}

std::string spotName(int i, const char* member) {
    return "spotLights[" + std::to_string(i) + member;
}
} // namespace

Light::Light(Movable_Mesh* ship, Shader* shader) : Scene_Object(glm::mat4(1.0f)), ship(ship), shader(shader) {
    glUniform3fv(location(shader, "ambientlight"), 1, glm::value_ptr(kAmbient));
    glUniform3fv(location(shader, "lights[0].position"), 1, glm::value_ptr(kPointLightPosition));
    glUniform3f(location(shader, "lights[0].lightColor"), 1.0f, 1.0f, 1.0f);
    glUniform1f(location(shader, "lights[0].fConstantAtt"), 1.0f);
    glUniform1f(location(shader, "lights[0].fLinearAtt"), 0.0f);
    glUniform1f(location(shader, "lights[0].fExpAtt"), 0.0f);

    computeSpotLights();
    const float coneCosine = std::cos(kConeHalfAngleRadians);
    for (int i = 0; i < 2; ++i) {
        spotPositionLocations[i] = location(shader, spotName(i, "].position"));
        spotDirectionLocations[i] = location(shader, spotName(i, "].direction"));
        glUniform3fv(spotPositionLocations[i], 1, glm::value_ptr(spotPositions[i]));
        glUniform3f(location(shader, spotName(i, "].lightColor")), 1.0f, 1.0f, 1.0f);
        glUniform3fv(spotDirectionLocations[i], 1, glm::value_ptr(spotDirections[i]));
        glUniform1f(location(shader, spotName(i, "].fConeAngle")), kConeAngle);
        glUniform1f(location(shader, spotName(i, "].fConeCosine")), coneCosine);
        glUniform1f(location(shader, spotName(i, "].fLinearAtt")), kSpotLinearAttenuation);
    }
}

void Light::update(double) {
    computeSpotLights();
    for (int i = 0; i < 2; ++i) {
        glUniform3fv(spotPositionLocations[i], 1, glm::value_ptr(spotPositions[i]));
        glUniform3fv(spotDirectionLocations[i], 1, glm::value_ptr(spotDirections[i]));
    }
}

void Light::computeSpotLights() {
    if (!ship) {
        return;
    }
    const glm::mat4& m = ship->modelMatrix;
    const glm::vec3 localZ(m[2]);
    const glm::vec3 aim = -kAimDistance * glm::normalize(localZ);
    // The cross product of local Z and local Y is the ship's local -X.
    const glm::vec3 sideShift = kLampSideShift * glm::cross(localZ, glm::vec3(m[1]));
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 mount(m * kLampMounts[i]);
        spotDirections[i] = glm::normalize((mount + aim) - mount);
        spotPositions[i] = mount + sideShift;
    }
}

void Light::setSpotLightsOn(bool on) {
    const GLint switchLocation = location(shader, "spotLightsOn");
    glUseProgram(shader->programHandle.id());
    glUniform1i(switchLocation, on ? 1 : 0);
}

} // namespace vessa::scene
