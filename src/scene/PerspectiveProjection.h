// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "scene/Projection.h"

namespace vessa::scene {

// Perspective projection that holds its angle and planes and takes the aspect ratio per call.
class PerspectiveProjection : public Projection {
public:
    PerspectiveProjection(float fieldOfView, float nearPlane, float farPlane);
    glm::mat4 getProjectionMatrix(float aspectRatio) override;

    float fieldOfView;
    // Must differ from farPlane: their difference is a divisor.
    float nearPlane;
    float farPlane;
};

} // namespace vessa::scene
