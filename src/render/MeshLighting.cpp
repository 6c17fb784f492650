// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MeshLighting.h"

#include "assets/Shader.h"
#include "scene/Light.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

using vessa::assets::Shader;

namespace vessa::render {

namespace {

// Feeds the light values to the mesh shader's uniforms. The constructor looks up locations by
// name, writes the fixed values once and keeps only the locations that upload rewrites for the
// lamps. spotName builds the array names; `member` brings the closing bracket, so 1 and
// "].position" give "spotLights[1].position".
std::string spotName(int i, const char* member) {
    return "spotLights[" + std::to_string(i) + member;
}

} // namespace

MeshLighting::MeshLighting(const Shader& program, const vessa::scene::Light& light) {
    const GLuint id = program.programHandle.id();
    // A name the linked program doesn't use yields -1, and glUniform calls silently ignore that
    // location, so a shader may lack some of these uniforms.
    const auto location = [id](const std::string& name) { return glGetUniformLocation(id, name.c_str()); };
    glUniform3fv(location("ambientlight"), 1, glm::value_ptr(light.ambient));
    glUniform3fv(location("lights[0].position"), 1, glm::value_ptr(light.pointLightPosition));
    glUniform3fv(location("lights[0].lightColor"), 1, glm::value_ptr(light.pointLightColor));
    // The attenuation vector packs three factors: x is the constant one, y the linear one and z
    // the one sent as fExpAtt.
    glUniform1f(location("lights[0].fConstantAtt"), light.pointLightAttenuation.x);
    glUniform1f(location("lights[0].fLinearAtt"), light.pointLightAttenuation.y);
    glUniform1f(location("lights[0].fExpAtt"), light.pointLightAttenuation.z);
    for (int i = 0; i < 2; ++i) {
        spotPositions[i] = location(spotName(i, "].position"));
        spotDirections[i] = location(spotName(i, "].direction"));
        // Colour, cone and attenuation are shared by both spotlights and set only here; upload
        // leaves them alone.
        glUniform3fv(location(spotName(i, "].lightColor")), 1, glm::value_ptr(light.spotLightColor));
        glUniform1f(location(spotName(i, "].fConeAngle")), light.coneAngle);
        glUniform1f(location(spotName(i, "].fConeCosine")), light.coneCosine);
        glUniform1f(location(spotName(i, "].fLinearAtt")), light.spotLinearAttenuation);
    }
    spotSwitch = location("spotLightsOn");
    // Must come last, because upload writes through the locations stored above. It gives the lamps
    // valid values, switched on, before the first frame's own upload.
    upload(light.lamps, true);
}

void MeshLighting::upload(const vessa::scene::ShipLamps& lamps, bool spotLightsOn) const {
    for (int i = 0; i < 2; ++i) {
        glUniform3fv(spotPositions[i], 1, glm::value_ptr(lamps.positions[i]));
        glUniform3fv(spotDirections[i], 1, glm::value_ptr(lamps.directions[i]));
    }
    // Positions and directions are sent even when the lamps are off; only this switch tells the
    // shader whether they shine.
    glUniform1i(spotSwitch, spotLightsOn ? 1 : 0);
}

} // namespace vessa::render
