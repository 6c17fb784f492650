// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Scene_Object.h"

namespace vessa::scene {

class Movable_Mesh;

// Where the ship's two lamps stand and where they shine.
struct ShipLamps {
    glm::vec3 positions[2]{};
    glm::vec3 directions[2]{};
};

// How the scene is lit: an ambient term, one point light, and the ship's two spotlights, which
// ride on the ship. Plain values: the renderer hands them to the mesh program.
class Light : public Scene_Object {
public:
    explicit Light(Movable_Mesh* ship);
    // Places the spotlights on the ship's pose.
    void update(double deltaSeconds) override;
    void draw() const override {}
    void computeSpotLights();
    // The lamps of a ship standing at `shipPose`.
    static ShipLamps lampsOn(const glm::mat4& shipPose);

    Movable_Mesh* ship; // not owning
    // Where the last tick's ship carries its lamps.
    ShipLamps lamps;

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
