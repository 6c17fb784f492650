// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/Linked_Mesh.h"

#include "scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

using vessa::assets::Shader;

namespace vessa::scene {

Linked_Mesh::Linked_Mesh(const glm::mat4& modelMatrix, Scene_Object* parent, float x, float y, float z, Shader* program,
                         MeshStores& stores, platform::Input* input)
    : Movable_Mesh(modelMatrix, program, stores, input), parent(parent), offset(x, y, z) {}

void Linked_Mesh::update(double deltaSeconds) {
    const float t = static_cast<float>(deltaSeconds);
    modelMatrix = glm::translate(parent->modelMatrix, offset);
    if (spinRates == glm::vec3(0.0f)) {
        return;
    }
    // Absolute angles, rebuilt from the parent every frame, so the spin never drifts from the parent.
    const glm::vec3 axes[3] = {axisX, axisY, axisZ};
    for (int i = 0; i < 3; ++i) {
        spinAngles[i] += t * spinRates[i];
        modelMatrix = rotateDegrees(modelMatrix, spinAngles[i], axes[i]);
    }
}

} // namespace vessa::scene
