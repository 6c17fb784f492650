// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <glm/glm.hpp>

namespace vessa::scene {

// Lets callers get a projection matrix for an aspect ratio without knowing its kind.
class Projection {
public:
    virtual glm::mat4 getProjectionMatrix(float aspectRatio) = 0;
    virtual ~Projection() = default;
};

} // namespace vessa::scene
