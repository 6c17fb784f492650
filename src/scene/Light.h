// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Scene_Object.h"

namespace vessa::scene {

class Movable_Mesh;

// How the scene is lit: an ambient term, one point light, and the ship's two spotlights, which
// ride on the ship. Plain values: the renderer hands them to the mesh program.
class Light : public Scene_Object {
public:
    explicit Light(Movable_Mesh* ship);
    // Places the spotlights on the ship's pose.
    void update(double deltaSeconds) override;
    void draw() override {}
    void computeSpotLights();

    glm::vec3 spotDirections[2]{};
    Movable_Mesh* ship; // not owning
    glm::vec3 spotPositions[2]{};

    // What never moves: set once in the mesh program.
    const glm::vec3 ambient;
    const glm::vec3 pointLightPosition;
    const glm::vec3 pointLightColor;
    const glm::vec3 pointLightAttenuation; // constant, linear and quadratic
    const glm::vec3 spotLightColor;
    const float coneAngle;
    const float coneCosine;
    const float spotLinearAttenuation;
};

} // namespace vessa::scene
