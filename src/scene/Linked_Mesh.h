// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Movable_Mesh.h"

namespace vessa::scene {

// A mesh that follows its parent at an offset and may spin about its own axes.
class Linked_Mesh : public Movable_Mesh {
public:
    Linked_Mesh(const glm::mat4& modelMatrix, Scene_Object* parent, float x, float y, float z, assets::Shader* program,
                MeshStores& stores, platform::Input* input);

    void update(double deltaSeconds) override;

    Scene_Object* parent; // not owning
    glm::vec3 offset;
    glm::vec3 spinAngles{0.0f};
    glm::vec3 spinRates{0.0f};
};

} // namespace vessa::scene
