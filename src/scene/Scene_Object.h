// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

namespace vessa::scene {

// Base of everything placed in the world: one transform, update and draw.
class Scene_Object {
public:
    explicit Scene_Object(const glm::mat4& modelMatrix) : modelMatrix(modelMatrix) {}
    virtual ~Scene_Object() = default;
    virtual void update(double deltaSeconds) = 0;
    virtual void draw() const = 0;

    glm::mat4 modelMatrix;
};

} // namespace vessa::scene
