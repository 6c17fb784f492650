// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Scene_Object.h"

namespace vessa::platform {
class Input;
}

namespace vessa::scene {

class Projection;
class Movable_Mesh;

// modelMatrix is the view matrix. update() is free flight; followShip() is ship mode.
class Camera : public Scene_Object {
public:
    Camera(const glm::mat4& modelMatrix, Projection* projection, platform::Input* input, const glm::vec3& position,
           const glm::vec3& targetOffset);

    void update(double deltaSeconds) override;
    void draw() const override {}
    void followShip(const Movable_Mesh& ship);

    glm::vec3 position;
    glm::vec3 target{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 eyeOffset;
    glm::vec3 targetOffset;
    Projection* projection; // not owning
    platform::Input* input; // not owning
    float moveSpeed = 3.0f;
    float mouseSpeed = 0.004f;
    int windowHeight = 600;
    int windowWidth = 800;
};

} // namespace vessa::scene
