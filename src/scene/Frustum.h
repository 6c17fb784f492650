// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

namespace vessa::scene {

// Six clip planes for conservative cube culling.
class Frustum {
public:
    Frustum();
    void constructFrustum(glm::mat4 projection, glm::mat4 view, float screenDepth);
    bool checkCube(const glm::vec3& center, float halfSize) const;

    glm::vec4 planes[6];
};

} // namespace vessa::scene
