// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Scene_Object.h"

class Shader;

namespace vessa::scene {

class Movable_Mesh;

// The lighting uniforms of the mesh program: ambient, one point light, the ship's two spotlights.
class Light : public Scene_Object {
public:
    // The mesh program must be current: its lighting uniforms are set here.
    Light(Movable_Mesh* ship, Shader* shader);
    void update(double deltaSeconds) override;
    void draw() override {}
    void computeSpotLights();
    void setSpotLightsOn(bool on);

    glm::vec3 spotDirections[2]{};
    Movable_Mesh* ship; // not owning
    Shader* shader;     // not owning
    glm::vec3 spotPositions[2]{};

private:
    // Looked up once: the lamps move every frame.
    int spotPositionLocations[2]{-1, -1};
    int spotDirectionLocations[2]{-1, -1};
};

} // namespace vessa::scene
