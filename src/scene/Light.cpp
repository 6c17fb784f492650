// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Light.h"

#include "scene/Movable_Mesh.h"

#include <cmath>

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
} // namespace

Light::Light(Movable_Mesh* ship)
    : Scene_Object(glm::mat4(1.0f)), ship(ship), ambient(kAmbient), pointLightPosition(kPointLightPosition),
      pointLightColor(1.0f), pointLightAttenuation(1.0f, 0.0f, 0.0f), spotLightColor(1.0f), coneAngle(kConeAngle),
      coneCosine(std::cos(kConeHalfAngleRadians)), spotLinearAttenuation(kSpotLinearAttenuation) {
    computeSpotLights();
}

void Light::update(double) {
    computeSpotLights();
}

void Light::computeSpotLights() {
    if (!ship) {
        return;
    }
    lamps = lampsOn(ship->modelMatrix);
}

ShipLamps Light::lampsOn(const glm::mat4& m) {
    const glm::vec3 localZ(m[2]);
    const glm::vec3 aim = -kAimDistance * glm::normalize(localZ);
    // The cross product of local Z and local Y is the ship's local -X.
    const glm::vec3 sideShift = kLampSideShift * glm::cross(localZ, glm::vec3(m[1]));
    ShipLamps lamps;
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 mount(m * kLampMounts[i]);
        lamps.directions[i] = glm::normalize((mount + aim) - mount);
        lamps.positions[i] = mount + sideShift;
    }
    return lamps;
}

} // namespace vessa::scene
